import type { ResultatCC } from "./calculCC";
import { calculerResultats } from "./calculerResultats";
import type { DonneesCours } from "./donneesCours";

export interface CoursCalcule {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
}

// The course once one mark is written (null: none), without reading it
// again: only that evaluation's marks and that student's result are new
// objects, so that whatever is drawn from the others may be kept.
export function avecNote(
  cours: CoursCalcule,
  evaluationId: number,
  etudiantId: number,
  valeur: number | null,
): CoursCalcule {
  const { donnees, resultats } = cours;
  const marques = new Map(donnees.notes.get(evaluationId));
  if (valeur === null) marques.delete(etudiantId);
  else marques.set(etudiantId, valeur);
  // As a load gives them: no entry for an evaluation without marks.
  const notes = new Map(donnees.notes);
  if (marques.size > 0) notes.set(evaluationId, marques);
  else notes.delete(evaluationId);
  const suivantes = { ...donnees, notes };
  const etudiant = donnees.etudiants.find((e) => e.id === etudiantId);
  if (!etudiant) return { donnees: suivantes, resultats };
  const [resultat] = calculerResultats({
    ...suivantes,
    etudiants: [etudiant],
    evenements: donnees.evenements.filter((e) => e.etudiantId === etudiantId),
  }).values();
  return { donnees: suivantes, resultats: new Map(resultats).set(etudiantId, resultat!) };
}
