import type { Presence } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { BaseDonnees } from "../BaseDonnees";
import { lireParGroupes, lireParTranches } from "../lireParTranches";
import { versPresence } from "../mappeurs";

export interface LigneAppel {
  etudiantId: number;
  statut: StatutPresence;
}

export class DepotPresences {
  constructor(readonly base: BaseDonnees) {}

  async parSeance(seanceId: string): Promise<Map<number, StatutPresence>> {
    const lues = await lireParTranches(
      this.base,
      "SELECT etudiant_id, statut FROM presence WHERE seance_id = ?",
      [seanceId],
      ["etudiant_id"],
      (l) => [l.etudiant_id as number, l.statut as StatutPresence] as const,
    );
    return new Map(lues);
  }

  // Session after session in their order, each by student, in slices along
  // the key: a lecture hall's course holds millions of marks. Only sessions
  // with marks are read; the table is read even for a course without any.
  async listerParCours(coursId: number): Promise<Presence[]> {
    const seances = await this.base.select<{ id: string }>(
      "SELECT s.id FROM seance s WHERE s.cours_id = ? AND EXISTS (SELECT 1 FROM presence p WHERE p.seance_id = s.id) " +
        "ORDER BY s.date, s.heure_debut, s.id",
      [coursId],
    );
    return lireParGroupes(
      this.base,
      seances.map((s) => s.id),
      "SELECT etudiant_id, statut FROM presence WHERE seance_id = ?",
      ["etudiant_id"],
      (l, seanceId) => versPresence({ ...l, seance_id: seanceId }),
    );
  }

  // Replaces the session's roll call: the listed marks, nothing else. A
  // refused insert stops here, before the delete and the status change. The
  // marks go as one JSON value, not one bound value each: a lecture hall's
  // roll call would pass SQLite's limit of 32 766.
  async enregistrerAppel(seanceId: string, lignes: readonly LigneAppel[]): Promise<void> {
    if (lignes.length > 0) {
      const marques = JSON.stringify(lignes.map((l) => [l.etudiantId, l.statut]));
      await this.base.execute(
        "INSERT OR REPLACE INTO presence (seance_id, etudiant_id, statut) " +
          "SELECT ?, value ->> 0, value ->> 1 FROM json_each(?)",
        [seanceId, marques],
      );
      await this.base.execute(
        "DELETE FROM presence WHERE seance_id = ? AND etudiant_id NOT IN (SELECT value ->> 0 FROM json_each(?))",
        [seanceId, marques],
      );
    } else {
      await this.base.execute("DELETE FROM presence WHERE seance_id = ?", [seanceId]);
    }
    await this.base.execute("UPDATE seance SET statut = 'brouillon' WHERE id = ? AND statut = 'prevue'", [seanceId]);
  }
}
