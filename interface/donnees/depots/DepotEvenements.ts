import type { Evenement } from "@velmor/core/modeles";
import type { BaseDonnees } from "../BaseDonnees";
import { versEvenement } from "../mappeurs";
import { textesNormalises } from "../textesNormalises";

export interface NouvelEvenement {
  coursId: number;
  etudiantId: number;
  seanceId: string | null;
  valeur: number;
  motif: string;
  date: string;
}

export class DepotEvenements {
  constructor(readonly base: BaseDonnees) {}

  async creer(saisi: NouvelEvenement): Promise<number> {
    const e = textesNormalises(saisi);
    const r = await this.base.execute(
      "INSERT INTO evenement (cours_id, etudiant_id, seance_id, valeur, motif, date) VALUES (?, ?, ?, ?, ?, ?)",
      [e.coursId, e.etudiantId, e.seanceId, e.valeur, e.motif, e.date],
    );
    return r.lastInsertId;
  }

  // Newest first; within a day, the one created last.
  async listerParCours(coursId: number): Promise<Evenement[]> {
    const lignes = await this.base.select(
      "SELECT id, cours_id, etudiant_id, seance_id, valeur, motif, date FROM evenement " +
        "WHERE cours_id = ? ORDER BY date DESC, id DESC",
      [coursId],
    );
    return lignes.map(versEvenement);
  }
}
