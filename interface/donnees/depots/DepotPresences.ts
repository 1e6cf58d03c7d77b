import type { Presence } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { BaseDonnees } from "../BaseDonnees";
import { lireParGroupes, lireParTranches } from "../lireParTranches";
import { versPresence } from "../mappeurs";
import { groupes, marqueurs } from "../marqueurs";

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
  // the key: a lecture hall's course holds millions of marks.
  async listerParCours(coursId: number): Promise<Presence[]> {
    const seances = await this.base.select<{ id: string }>(
      "SELECT id FROM seance WHERE cours_id = ? ORDER BY date, heure_debut, id",
      [coursId],
    );
    return lireParGroupes(
      this.base,
      seances.map((s) => s.id),
      "SELECT seance_id, etudiant_id, statut FROM presence WHERE seance_id = ?",
      ["etudiant_id"],
      versPresence,
    );
  }

  // Replaces the session's roll call: the listed marks, nothing else. A
  // refused insert stops here, before the delete and the status change.
  async enregistrerAppel(seanceId: string, lignes: readonly LigneAppel[]): Promise<void> {
    if (lignes.length > 0) {
      await this.base.execute(
        "INSERT OR REPLACE INTO presence (seance_id, etudiant_id, statut) VALUES " + groupes(lignes.length, 3),
        lignes.flatMap((l) => [seanceId, l.etudiantId, l.statut]),
      );
      await this.base.execute(
        "DELETE FROM presence WHERE seance_id = ? AND etudiant_id NOT IN (" + marqueurs(lignes.length) + ")",
        [seanceId, ...lignes.map((l) => l.etudiantId)],
      );
    } else {
      await this.base.execute("DELETE FROM presence WHERE seance_id = ?", [seanceId]);
    }
    await this.base.execute("UPDATE seance SET statut = 'brouillon' WHERE id = ? AND statut = 'prevue'", [seanceId]);
  }
}
