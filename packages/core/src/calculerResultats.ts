import { calculerCC } from "./calculCC";
import type { EvaluationCC, ResultatCC } from "./calculCC";
import type { DonneesCours } from "./donneesCours";
import { enUneFois } from "./enUneFois";

type Entree = Pick<
  DonneesCours,
  "etudiants" | "evaluations" | "notes" | "presencesParEtudiant" | "evenements" | "params"
>;

// One result per participant, in the order of `donnees.etudiants`; students
// outside that list get none even when they have marks or statuses.
export function calculerResultats(donnees: Entree): Map<number, ResultatCC> {
  return enUneFois(calculerResultatsParTranches(donnees, Infinity));
}

// The same, pausing after each `tranche` students while some remain, so
// that a caller may give the page back between two parts of a huge course.
export function* calculerResultatsParTranches(
  donnees: Entree,
  tranche: number,
): Generator<void, Map<number, ResultatCC>> {
  const evaluations: EvaluationCC[] = donnees.evaluations.map((e) => ({
    id: e.id,
    coefficient: e.coefficient,
    bareme: e.bareme,
  }));

  // Grouped once, so a course's cost grows with its records, not students × events.
  const evenementsParEtudiant = new Map<number, number[]>();
  for (const evenement of donnees.evenements) {
    const liste = evenementsParEtudiant.get(evenement.etudiantId);
    if (liste) liste.push(evenement.valeur);
    else evenementsParEtudiant.set(evenement.etudiantId, [evenement.valeur]);
  }

  const resultats = new Map<number, ResultatCC>();
  let faits = 0;
  for (const etudiant of donnees.etudiants) {
    if (faits > 0 && faits % tranche === 0) yield;
    faits += 1;
    const notes: Record<string, number | null> = {};
    for (const evaluation of donnees.evaluations) {
      notes[String(evaluation.id)] = donnees.notes.get(evaluation.id)?.get(etudiant.id) ?? null;
    }
    resultats.set(
      etudiant.id,
      calculerCC({
        notes,
        presences: donnees.presencesParEtudiant.get(etudiant.id) ?? [],
        evaluations,
        evenements: evenementsParEtudiant.get(etudiant.id) ?? [],
        params: donnees.params,
      }),
    );
  }
  return resultats;
}
