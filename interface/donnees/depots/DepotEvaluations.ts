import type { Evaluation } from "@velmor/core/modeles";
import type { BaseDonnees } from "../BaseDonnees";
import { versEvaluation } from "../mappeurs";
import { textesNormalises } from "../textesNormalises";

export interface ValeursEvaluation {
  libelle: string;
  type: string;
  coefficient: number;
  bareme: number;
}

export class DepotEvaluations {
  constructor(readonly base: BaseDonnees) {}

  async listerParCours(coursId: number): Promise<Evaluation[]> {
    const lignes = await this.base.select(
      "SELECT id, cours_id, libelle, type, coefficient, bareme FROM evaluation WHERE cours_id = ? ORDER BY id",
      [coursId],
    );
    return lignes.map(versEvaluation);
  }

  async creer(coursId: number, saisies: ValeursEvaluation): Promise<number> {
    const v = textesNormalises(saisies);
    const r = await this.base.execute(
      "INSERT INTO evaluation (cours_id, libelle, type, coefficient, bareme) VALUES (?, ?, ?, ?, ?)",
      [coursId, v.libelle, v.type, v.coefficient, v.bareme],
    );
    return r.lastInsertId;
  }

  async mettreAJour(id: number, saisies: ValeursEvaluation): Promise<void> {
    const v = textesNormalises(saisies);
    await this.base.execute("UPDATE evaluation SET libelle = ?, type = ?, coefficient = ?, bareme = ? WHERE id = ?", [
      v.libelle,
      v.type,
      v.coefficient,
      v.bareme,
      id,
    ]);
  }

  async supprimer(id: number): Promise<void> {
    await this.base.execute("DELETE FROM note WHERE evaluation_id = ?", [id]);
    await this.base.execute("DELETE FROM evaluation WHERE id = ?", [id]);
  }
}
