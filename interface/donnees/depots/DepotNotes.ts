import type { Note } from "@velmor/core/modeles";
import type { BaseDonnees } from "../BaseDonnees";
import { lireParGroupes } from "../lireParTranches";
import { versNote } from "../mappeurs";

export class DepotNotes {
  constructor(readonly base: BaseDonnees) {}

  // Evaluation after evaluation, each by student, in slices along the key.
  // Only evaluations with marks are read; the table is read even for a course
  // without any.
  async listerParCours(coursId: number): Promise<Note[]> {
    const evaluations = await this.base.select<{ id: number }>(
      "SELECT ev.id FROM evaluation ev WHERE ev.cours_id = ? " +
        "AND EXISTS (SELECT 1 FROM note n WHERE n.evaluation_id = ev.id) ORDER BY ev.id",
      [coursId],
    );
    return lireParGroupes(
      this.base,
      evaluations.map((e) => e.id),
      "SELECT etudiant_id, valeur FROM note WHERE evaluation_id = ?",
      ["etudiant_id"],
      (l, evaluationId) => versNote({ ...l, evaluation_id: evaluationId }),
    );
  }

  // A missing mark is no row.
  async enregistrer(evaluationId: number, etudiantId: number, valeur: number | null): Promise<void> {
    if (valeur === null) {
      await this.base.execute("DELETE FROM note WHERE evaluation_id = ? AND etudiant_id = ?", [
        evaluationId,
        etudiantId,
      ]);
      return;
    }
    await this.base.execute("INSERT OR REPLACE INTO note (evaluation_id, etudiant_id, valeur) VALUES (?, ?, ?)", [
      evaluationId,
      etudiantId,
      valeur,
    ]);
  }
}
