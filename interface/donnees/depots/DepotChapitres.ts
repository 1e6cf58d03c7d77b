import type { Chapitre } from "@velmor/core/modeles";
import type { BaseDonnees } from "../BaseDonnees";
import { versChapitre } from "../mappeurs";
import { textesNormalises } from "../textesNormalises";

export interface ValeursChapitre {
  id: number | null;
  titre: string;
  heuresPrevues: number;
}

export class DepotChapitres {
  constructor(readonly base: BaseDonnees) {}

  async listerParCours(coursId: number): Promise<Chapitre[]> {
    const lignes = await this.base.select(
      "SELECT id, cours_id, titre, heures_prevues, ordre FROM chapitre WHERE cours_id = ? ORDER BY ordre, id",
      [coursId],
    );
    return lignes.map(versChapitre);
  }

  // Makes the course's plan exactly `liste`. Every check comes before the
  // first write, so a refusal leaves the plan as it was.
  async remplacer(coursId: number, saisis: readonly ValeursChapitre[]): Promise<void> {
    const liste = saisis.map(textesNormalises);
    const actuels = await this.listerParCours(coursId);
    const gardes = new Set(liste.flatMap((c) => (c.id === null ? [] : [c.id])));
    const retires = actuels.filter((c) => !gardes.has(c.id));
    for (const chapitre of retires) {
      const [ligne] = await this.base.select<{ n: number }>("SELECT COUNT(*) AS n FROM seance WHERE chapitre_id = ?", [
        chapitre.id,
      ]);
      const n = ligne?.n ?? 0;
      if (n > 0) {
        throw new Error(
          `Le chapitre « ${chapitre.titre} » est rattaché à ${n} séance(s) du velmor de texte. Détachez-les d'abord.`,
        );
      }
    }
    for (const chapitre of retires) {
      await this.base.execute("DELETE FROM chapitre WHERE id = ?", [chapitre.id]);
    }
    for (const [i, chapitre] of liste.entries()) {
      const ordre = i + 1;
      if (chapitre.id === null) {
        await this.base.execute("INSERT INTO chapitre (cours_id, titre, heures_prevues, ordre) VALUES (?, ?, ?, ?)", [
          coursId,
          chapitre.titre,
          chapitre.heuresPrevues,
          ordre,
        ]);
      } else {
        // Only a chapter of this course: an id from another plan changes nothing.
        await this.base.execute(
          "UPDATE chapitre SET titre = ?, heures_prevues = ?, ordre = ? WHERE id = ? AND cours_id = ?",
          [chapitre.titre, chapitre.heuresPrevues, ordre, chapitre.id, coursId],
        );
      }
    }
  }
}
