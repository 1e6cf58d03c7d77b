import type { BaseDonnees } from "./BaseDonnees";

// How many records of each kind the file holds.
export interface StatistiquesBase {
  etablissements: number;
  classes: number;
  etudiants: number;
  cours: number;
  seances: number;
}

const requete =
  "SELECT (SELECT COUNT(*) FROM etablissement) AS etablissements, (SELECT COUNT(*) FROM classe) AS classes, " +
  "(SELECT COUNT(*) FROM etudiant) AS etudiants, (SELECT COUNT(*) FROM cours) AS cours, " +
  "(SELECT COUNT(*) FROM seance) AS seances";

export async function statistiquesBase(base: BaseDonnees): Promise<StatistiquesBase> {
  const [ligne] = await base.select<StatistiquesBase>(requete);
  return ligne ?? { etablissements: 0, classes: 0, etudiants: 0, cours: 0, seances: 0 };
}
