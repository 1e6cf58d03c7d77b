import type { Presence } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { BaseDonnees } from "../BaseDonnees";
import { versPresence } from "../mappeurs";
import { groupes, marqueurs } from "../marqueurs";

export interface LigneAppel {
  etudiantId: number;
  statut: StatutPresence;
}

export class DepotPresences {
  constructor(readonly base: BaseDonnees) {}

  async parSeance(seanceId: string): Promise<Map<number, StatutPresence>> {
    const lignes = await this.base.select<{ etudiant_id: number; statut: StatutPresence }>(
      "SELECT etudiant_id, statut FROM presence WHERE seance_id = ?",
      [seanceId],
    );
    return new Map(lignes.map((l) => [l.etudiant_id, l.statut]));
  }

  async listerParCours(coursId: number): Promise<Presence[]> {
    const lignes = await this.base.select(
      "SELECT p.seance_id, p.etudiant_id, p.statut FROM presence p JOIN seance s ON s.id = p.seance_id " +
        "WHERE s.cours_id = ? ORDER BY s.date, s.heure_debut, s.id",
      [coursId],
    );
    return lignes.map(versPresence);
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
