import type { Note } from "@velmor/core/modeles";
import type { BaseDonnees } from "../BaseDonnees";
import { versNote } from "../mappeurs";

export class DepotNotes {
  constructor(readonly base: BaseDonnees) {}

  async listerParCours(coursId: number): Promise<Note[]> {
    const lignes = await this.base.select(
      "SELECT n.evaluation_id, n.etudiant_id, n.valeur FROM note n JOIN evaluation ev ON ev.id = n.evaluation_id " +
        "WHERE ev.cours_id = ?",
      [coursId],
    );
    return lignes.map(versNote);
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
