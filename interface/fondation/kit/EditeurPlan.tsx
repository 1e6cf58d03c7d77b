import { useRef } from "react";
import type { ReactNode } from "react";
import { heuresDecimales } from "@velmor/core/durees";
import { saisieIllisible } from "@velmor/core/notationDecimale";
import { depassementPlan, totalPlan } from "@velmor/core/planChapitres";
import { useFocusSurAjout } from "../useFocusSurAjout";
import { Avis } from "./Avis";
import { Bloc } from "./Bloc";
import { Bouton } from "./Bouton";
import { EntreeNombre, texteNombreIllisible } from "./EntreeNombre";
import { lignePlanVide } from "./lignesPlan";
import type { LignePlan } from "./lignesPlan";

const grille = {
  display: "grid",
  gridTemplateColumns: "22px minmax(0, 1fr) 96px 34px",
  gap: 8,
  alignItems: "center",
  marginBottom: 8,
} as const;

export interface ProprietesEditeurPlan {
  lignes: readonly LignePlan[];
  volume: number;
  // Given a change of the rows, to apply to the latest ones.
  onLignes: (changer: (lignes: readonly LignePlan[]) => LignePlan[]) => void;
  // A paragraph above the rows.
  note?: ReactNode;
  // Buttons after "Ajouter un chapitre".
  actions?: ReactNode;
  // Says so when the plan fills the volume exactly.
  confirmerTotalJuste?: boolean;
  // Under the notices: the screen's own failure.
  children?: ReactNode;
}

// The "Plan de cours" panel: one line per chapter (title and hours), the
// total against the course's volume, and a notice when the plan exceeds it.
export function EditeurPlan({
  lignes,
  volume,
  onLignes,
  note,
  actions,
  confirmerTotalJuste = false,
  children,
}: ProprietesEditeurPlan) {
  const prochaineCle = useRef(Math.max(0, ...lignes.map((l) => l.cle)) + 1);
  const nouvelle = useFocusSurAjout(lignes.length);
  const total = totalPlan(lignes);
  const depassement = depassementPlan(total, volume);

  const modifier = (cle: number, changement: Partial<LignePlan>) =>
    onLignes((ls) => ls.map((l) => (l.cle === cle ? { ...l, ...changement } : l)));
  const ajouter = () => {
    const cle = prochaineCle.current;
    prochaineCle.current += 1;
    nouvelle.demander();
    onLignes((ls) => [...ls, lignePlanVide(cle)]);
  };

  return (
    <Bloc
      titre="Plan de cours"
      action={
        <div className="fin num">
          {heuresDecimales(total)} h réparties sur {heuresDecimales(volume)} h
        </div>
      }
    >
      {note !== undefined && (
        <p className="note" style={{ marginTop: 0 }}>
          {note}
        </p>
      )}
      {lignes.map((ligne, i) => {
        const position = i + 1;
        return (
          <div key={ligne.cle} style={grille}>
            <div className="num fin">{position}</div>
            <input
              ref={i === lignes.length - 1 ? nouvelle.champ : undefined}
              className="inp"
              placeholder="Titre du chapitre"
              aria-label={`Titre du chapitre ${position}`}
              value={ligne.titre}
              onChange={(e) => modifier(ligne.cle, { titre: e.target.value })}
            />
            <EntreeNombre
              placeholder="h"
              aria-label={`Heures prévues du chapitre ${position}`}
              value={ligne.heures}
              onTexte={(heures) => modifier(ligne.cle, { heures })}
            />
            <Bouton
              variante="fant"
              taille="xs"
              aria-label={`Retirer le chapitre ${position}`}
              onClick={() => onLignes((ls) => ls.filter((l) => l.cle !== ligne.cle))}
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
        {actions}
      </div>
      {depassement > 0 && (
        <Avis ton="attn" style={{ marginTop: 12 }}>
          Le plan dépasse le volume déclaré de {heuresDecimales(depassement)} h.
        </Avis>
      )}
      {confirmerTotalJuste && depassement === 0 && total > 0 && (
        <p className="fin" style={{ marginTop: 12 }}>
          Total prévu : {heuresDecimales(total)} h. Volume déclaré du cours : {heuresDecimales(volume)} h. ✓
        </p>
      )}
      {children}
    </Bloc>
  );
}
