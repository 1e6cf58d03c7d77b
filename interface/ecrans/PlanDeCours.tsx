import { heuresDecimales } from "@velmor/core/durees";
import { saisieIllisible } from "@velmor/core/notationDecimale";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { EntreeNombre, texteNombreIllisible } from "../fondation/kit/EntreeNombre";
import { useFocusSurAjout } from "../fondation/useFocusSurAjout";
import type { LigneChapitre } from "./valeursCours";

const grille = {
  display: "grid",
  gridTemplateColumns: "22px minmax(0, 1fr) 96px 34px",
  gap: 8,
  alignItems: "center",
  marginBottom: 8,
} as const;

export interface ProprietesPlanDeCours {
  chapitres: readonly LigneChapitre[];
  totalHeures: number;
  volume: number;
  depassement: number;
  onChange: (chapitres: LigneChapitre[]) => void;
  onAjouter: () => void;
}

export function PlanDeCours({ chapitres, totalHeures, volume, depassement, onChange, onAjouter }: ProprietesPlanDeCours) {
  const modifier = (cle: number, changement: Partial<LigneChapitre>) =>
    onChange(chapitres.map((c) => (c.cle === cle ? { ...c, ...changement } : c)));
  const nouvelle = useFocusSurAjout(chapitres.length);
  return (
    <Bloc
      titre="Plan de cours"
      action={
        <span className="fin num">
          {heuresDecimales(totalHeures)} h réparties sur {heuresDecimales(volume)} h
        </span>
      }
    >
      <p className="note" style={{ marginTop: 0 }}>
        Facultatif, mais c'est lui qui alimente la fiche de progression. Vous pourrez le compléter plus tard.
      </p>
      {chapitres.map((c, i) => (
        <div key={c.cle} style={grille}>
          <span className="num fin">{i + 1}</span>
          <input
            ref={i === chapitres.length - 1 ? nouvelle.champ : undefined}
            className="inp"
            placeholder="Titre du chapitre"
            aria-label={`Titre du chapitre ${i + 1}`}
            value={c.titre}
            onChange={(e) => modifier(c.cle, { titre: e.target.value })}
          />
          <EntreeNombre
            placeholder="h"
            aria-label={`Heures prévues du chapitre ${i + 1}`}
            value={c.heures}
            onTexte={(heures) => modifier(c.cle, { heures })}
          />
          <Bouton
            variante="fant"
            taille="xs"
            aria-label={`Retirer le chapitre ${i + 1}`}
            onClick={() => onChange(chapitres.filter((autre) => autre.cle !== c.cle))}
          >
            ✕
          </Bouton>
          {saisieIllisible(c.heures) && (
            <p className="aide err" style={{ gridColumn: "2 / 5", marginTop: 0 }}>
              {texteNombreIllisible}
            </p>
          )}
        </div>
      ))}
      <Bouton
        taille="xs"
        onClick={() => {
          nouvelle.demander();
          onAjouter();
        }}
      >
        Ajouter un chapitre
      </Bouton>
      {depassement > 0 && (
        <Avis ton="attn" style={{ marginTop: 12 }}>
          Le plan dépasse le volume déclaré de {heuresDecimales(depassement)} h.
        </Avis>
      )}
    </Bloc>
  );
}
