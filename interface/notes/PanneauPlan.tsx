import { useRef, useState } from "react";
import type { Chapitre } from "@velmor/core/modeles";
import { heuresDecimales } from "@velmor/core/durees";
import { saisieIllisible } from "@velmor/core/notationDecimale";
import { useDepots } from "../donnees/ContexteDepots";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { EntreeNombre, texteNombreIllisible } from "../fondation/kit/EntreeNombre";
import { useAction } from "../fondation/useAction";
import { useFocusSurAjout } from "../fondation/useFocusSurAjout";
import { depassementPlan, lignesDepuisChapitres, totalPlan, valeursPlan } from "./lignesPlan";
import type { LignePlan } from "./lignesPlan";

export interface ProprietesPanneauPlan {
  coursId: number;
  // Read once, when the tab opens: reloads do not rebuild the rows.
  chapitres: readonly Chapitre[];
  volume: number;
  recharger: () => Promise<void>;
}

export function PanneauPlan({ coursId, chapitres, volume, recharger }: ProprietesPanneauPlan) {
  const depots = useDepots();
  const enregistrement = useAction();
  const [lignes, setLignes] = useState<LignePlan[]>(() => lignesDepuisChapitres(chapitres));
  const prochaineCle = useRef(chapitres.length + 1);
  const nouvelle = useFocusSurAjout(lignes.length);

  const modifier = (cle: number, champ: "titre" | "heures", texte: string) =>
    setLignes((ls) => ls.map((l) => (l.cle === cle ? { ...l, [champ]: texte } : l)));

  const ajouter = () => {
    const cle = prochaineCle.current;
    prochaineCle.current += 1;
    nouvelle.demander();
    setLignes((ls) => [...ls, { cle, id: null, titre: "", heures: "" }]);
  };

  const enregistrer = () => {
    const liste = valeursPlan(lignes);
    void enregistrement.executer(async () => {
      await depots.chapitres.remplacer(coursId, liste);
      await recharger();
    });
  };

  const total = totalPlan(lignes);

  return (
    <Bloc
      titre="Plan de cours"
      action={
        <span className="fin num">
          {heuresDecimales(total)} h réparties sur {heuresDecimales(volume)} h
        </span>
      }
    >
      {lignes.map((ligne, i) => {
        const position = i + 1;
        return (
          <div
            key={ligne.cle}
            style={{ display: "grid", gridTemplateColumns: "22px minmax(0, 1fr) 96px 34px", gap: 8, marginBottom: 8 }}
          >
            <span className="num fin">{position}</span>
            <input
              ref={i === lignes.length - 1 ? nouvelle.champ : undefined}
              className="inp"
              placeholder="Titre du chapitre"
              aria-label={`Titre du chapitre ${position}`}
              value={ligne.titre}
              onChange={(e) => modifier(ligne.cle, "titre", e.target.value)}
            />
            <EntreeNombre
              placeholder="h"
              aria-label={`Heures prévues du chapitre ${position}`}
              value={ligne.heures}
              onTexte={(texte) => modifier(ligne.cle, "heures", texte)}
            />
            <Bouton
              variante="fant"
              taille="xs"
              aria-label={`Retirer le chapitre ${position}`}
              onClick={() => setLignes((ls) => ls.filter((l) => l.cle !== ligne.cle))}
            >
              ✕
            </Bouton>
            {saisieIllisible(ligne.heures) && (
              <p className="aide err" style={{ gridColumn: "2 / 5", marginTop: 0 }}>
                {texteNombreIllisible}
              </p>
            )}
          </div>
        );
      })}
      <div style={{ display: "flex", gap: 8 }}>
        <Bouton variante="sec" taille="xs" onClick={ajouter}>
          Ajouter un chapitre
        </Bouton>
        <Bouton
          variante="pri"
          taille="xs"
          // Hours that are not a number would be saved as 0.
          disabled={enregistrement.enCours || lignes.some((l) => saisieIllisible(l.heures))}
          onClick={enregistrer}
        >
          {enregistrement.enCours ? "Enregistrement…" : "Enregistrer le plan"}
        </Bouton>
      </div>
      {total > volume && (
        <Avis ton="attn" style={{ marginTop: 12 }}>
          Le plan dépasse le volume déclaré de {heuresDecimales(depassementPlan(total, volume))} h.
        </Avis>
      )}
      {total === volume && total > 0 && (
        <p className="fin" style={{ marginTop: 12 }}>
          Total prévu : {heuresDecimales(total)} h. Volume déclaré du cours : {heuresDecimales(volume)} h. ✓
        </p>
      )}
      {enregistrement.erreur !== null && (
        <Avis ton="attn" style={{ marginTop: 12 }}>
          {enregistrement.erreur}
        </Avis>
      )}
    </Bloc>
  );
}
