import { memo } from "react";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterNombre, formaterSigne } from "@velmor/core/formats";
import type { Etudiant, Evaluation } from "@velmor/core/modeles";
import { SaisieNote } from "./SaisieNote";
import { cleNote } from "./useEnregistrementNotes";
import type { EchecNote } from "./useEnregistrementNotes";

export function couleurPresence(r: ResultatCC, presenceMax: number): string {
  if (r.taux === null) return "var(--encre3)";
  if (r.pointsPresence >= 0.8 * presenceMax) return "var(--vert)";
  if (r.pointsPresence >= 0.6 * presenceMax) return "var(--encre2)";
  return "var(--rouge)";
}

export function couleurBonus(bonusNet: number): string {
  if (bonusNet > 0) return "var(--vert)";
  if (bonusNet < 0) return "var(--rouge)";
  return "var(--encre3)";
}

// The grid's own callbacks, the same object for the grid's whole life.
export interface ActionsGrille {
  enregistrer: (evaluationId: number, etudiantId: number, valeur: number | null) => void;
  selectionner: (etudiantId: number) => void;
  // From the field of evaluation position `j` in row `i`.
  deplacer: (j: number, i: number, sens: 1 | -1) => void;
  // A field drawn at, or gone from, key "<evaluation position>-<row>".
  inscrire: (cle: string, champ: HTMLInputElement | null) => void;
  mesurer: (ligne: HTMLTableRowElement | null) => void;
}

export interface ProprietesLigneNotes {
  etudiant: Etudiant;
  // Position in the course's student list.
  rang: number;
  evaluations: readonly Evaluation[];
  // The whole course's: a row compares only its own student's marks and failures.
  notes: DonneesCours["notes"];
  echecs: ReadonlyMap<string, EchecNote>;
  resultat: ResultatCC;
  presenceMax: number;
  selectionnee: boolean;
  actions: ActionsGrille;
}

// A row is drawn again only when something of its own changed: one saved
// mark costs one row, whatever the size of the class.
function memeLigne(a: ProprietesLigneNotes, b: ProprietesLigneNotes): boolean {
  if (
    a.etudiant !== b.etudiant ||
    a.rang !== b.rang ||
    a.evaluations !== b.evaluations ||
    a.resultat !== b.resultat ||
    a.presenceMax !== b.presenceMax ||
    a.selectionnee !== b.selectionnee ||
    a.actions !== b.actions
  )
    return false;
  const id = a.etudiant.id;
  return a.evaluations.every(
    (e) =>
      a.notes.get(e.id)?.get(id) === b.notes.get(e.id)?.get(id) &&
      a.echecs.get(cleNote(e.id, id)) === b.echecs.get(cleNote(e.id, id)),
  );
}

function LigneNotesSeule({
  etudiant,
  rang,
  evaluations,
  notes,
  echecs,
  resultat: r,
  presenceMax,
  selectionnee,
  actions,
}: ProprietesLigneNotes) {
  const nom = `${etudiant.prenom} ${etudiant.nom}`;
  return (
    <tr
      ref={(ligne) => actions.mesurer(ligne)}
      data-index={rang}
      aria-rowindex={rang + 2}
      aria-selected={selectionnee}
      onClick={() => actions.selectionner(etudiant.id)}
    >
      <td className="nom">
        <div className="nom-grille" title={nom}>
          {etudiant.prenom} {etudiant.nom}
        </div>
      </td>
      {evaluations.map((evaluation, j) => (
        <td key={evaluation.id} className="n saisie">
          <SaisieNote
            libelle={`${evaluation.libelle} · ${nom}`}
            valeur={notes.get(evaluation.id)?.get(etudiant.id) ?? null}
            bareme={evaluation.bareme}
            echec={echecs.get(cleNote(evaluation.id, etudiant.id))}
            onCommit={(valeur) => actions.enregistrer(evaluation.id, etudiant.id, valeur)}
            onDeplacer={(sens) => actions.deplacer(j, rang, sens)}
            onFocus={() => actions.selectionner(etudiant.id)}
            inscrire={(champ) => actions.inscrire(`${j}-${rang}`, champ)}
          />
        </td>
      ))}
      <td className="n resultat resultat-0" style={{ color: "var(--encre2)" }}>
        {r.moyenne === null ? <span className="fin">—</span> : formaterNombre(r.moyenne)}
      </td>
      <td className="n resultat resultat-1" style={{ color: couleurPresence(r, presenceMax) }}>
        {r.taux === null ? "—" : `+${formaterNombre(r.pointsPresence)}`}
      </td>
      <td className="n resultat resultat-2" style={{ color: couleurBonus(r.bonusNet) }}>
        {formaterSigne(r.bonusNet)}
      </td>
      <td className="n resultat resultat-3">{formaterNombre(r.ccFinal)}</td>
    </tr>
  );
}

export const LigneNotes = memo(LigneNotesSeule, memeLigne);
