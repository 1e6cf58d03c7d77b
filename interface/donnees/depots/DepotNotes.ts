import type { Note } from "@velmor/core/modeles";
import type { BaseDonnees } from "../BaseDonnees";
import { lireParGroupes } from "../lireParTranches";
import { versNote } from "../mappeurs";

export class DepotNotes {
  constructor(readonly base: BaseDonnees) {}

  // Evaluation after evaluation, each by student, in slices along the key.
  async listerParCours(coursId: number): Promise<Note[]> {
    const evaluations = await this.base.select<{ id: number }>(
      "SELECT id FROM evaluation WHERE cours_id = ? ORDER BY id",
      [coursId],
    );
    return lireParGroupes(
      this.base,
      evaluations.map((e) => e.id),
      "SELECT evaluation_id, etudiant_id, valeur FROM note WHERE evaluation_id = ?",
      ["etudiant_id"],
      versNote,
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
