import { useCallback, useRef } from "react";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterNombre, formaterSigne, nombreFrancais } from "@velmor/core/formats";
import { SaisieNote } from "./SaisieNote";
import { cleNote } from "./useEnregistrementNotes";
import type { EchecNote, EnregistrerNote } from "./useEnregistrementNotes";
import { useResultatsColles } from "./useResultatsColles";

export interface ProprietesGrilleNotes {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  selectionne: number | null;
  onSelectionner: (etudiantId: number) => void;
  enregistrerNote: EnregistrerNote;
  echecs: ReadonlyMap<string, EchecNote>;
}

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

export function GrilleNotes({
  donnees,
  resultats,
  selectionne,
  onSelectionner,
  enregistrerNote,
  echecs,
}: ProprietesGrilleNotes) {
  // Fields by "<evaluation position>-<student position>"; one callback per
  // key, so a field re-registers only when its position changes.
  const registre = useRef(new Map<string, HTMLInputElement>());
  const rappels = useRef(new Map<string, (champ: HTMLInputElement | null) => void>());
  const inscrire = useCallback((cle: string) => {
    let rappel = rappels.current.get(cle);
    if (!rappel) {
      rappel = (champ) => {
        if (champ) registre.current.set(cle, champ);
        else registre.current.delete(cle);
      };
      rappels.current.set(cle, rappel);
    }
    return rappel;
  }, []);

  const table = useRef<HTMLTableElement>(null);
  useResultatsColles(table);

  const { etudiants, evaluations, params } = donnees;
  const deplacer = (j: number, i: number, sens: 1 | -1) => {
    const cible = i + sens;
    if (cible < 0 || cible >= etudiants.length) return;
    registre.current.get(`${j}-${cible}`)?.focus();
  };

  return (
    <table ref={table} className={evaluations.length < 4 ? "serree" : undefined}>
      <thead>
        <tr>
          <th>Étudiant</th>
          {evaluations.map((evaluation) => (
            <th key={evaluation.id} className="n evaluation">
              {evaluation.libelle}
              <br />
              <span className="coef" style={{ opacity: 0.55, fontWeight: 500 }}>
                coef {nombreFrancais(evaluation.coefficient)} · /{nombreFrancais(evaluation.bareme)}
              </span>
            </th>
          ))}
          <th className="n resultat resultat-0">Moyenne</th>
          <th className="n resultat resultat-1">Présence</th>
          <th className="n resultat resultat-2">Bonus</th>
          <th className="n resultat resultat-3">CC final</th>
        </tr>
      </thead>
      <tbody>
        {etudiants.map((etudiant, i) => {
          const r = resultats.get(etudiant.id);
          if (!r) return null;
          return (
            <tr
              key={etudiant.id}
              aria-selected={etudiant.id === selectionne}
              onClick={() => onSelectionner(etudiant.id)}
            >
              <td className="nom">
                <div className="nom-grille" title={`${etudiant.prenom} ${etudiant.nom}`}>
                  {etudiant.prenom} {etudiant.nom}
                </div>
              </td>
              {evaluations.map((evaluation, j) => (
                <td key={evaluation.id} className="n saisie">
                  <SaisieNote
                    libelle={`${evaluation.libelle} · ${etudiant.prenom} ${etudiant.nom}`}
                    valeur={donnees.notes.get(evaluation.id)?.get(etudiant.id) ?? null}
                    bareme={evaluation.bareme}
                    echec={echecs.get(cleNote(evaluation.id, etudiant.id))}
                    onCommit={(valeur) => void enregistrerNote(evaluation.id, etudiant.id, valeur)}
                    onDeplacer={(sens) => deplacer(j, i, sens)}
                    onFocus={() => onSelectionner(etudiant.id)}
                    inscrire={inscrire(`${j}-${i}`)}
                  />
                </td>
              ))}
              <td className="n resultat resultat-0" style={{ color: "var(--encre2)" }}>
                {r.moyenne === null ? <span className="fin">—</span> : formaterNombre(r.moyenne)}
              </td>
              <td className="n resultat resultat-1" style={{ color: couleurPresence(r, params.presenceMax) }}>
                {r.taux === null ? "—" : `+${formaterNombre(r.pointsPresence)}`}
              </td>
              <td className="n resultat resultat-2" style={{ color: couleurBonus(r.bonusNet) }}>
                {formaterSigne(r.bonusNet)}
              </td>
              <td className="n resultat resultat-3">{formaterNombre(r.ccFinal)}</td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}
