// What the maintenance context hands down: the open data file's service,
// built by the start-up for each opening.

import type { ContenuSauvegarde } from "../donnees/BaseDonnees";
import type { StatistiquesBase } from "../donnees/statistiquesBase";

export interface Sauvegarde {
  nom: string;
  chemin: string;
  taille: number;
  modifie: Date | null;
}

export interface ServiceMaintenance {
  readonly chemin: string;
  sauvegarder(): Promise<string>;
  listerSauvegardes(): Promise<Sauvegarde[]>;
  inspecter(sauvegarde: Sauvegarde): Promise<ContenuSauvegarde | null>;
  restaurer(sauvegarde: Sauvegarde): Promise<void>;
  deplacer(nouveauChemin: string): Promise<void>;
  statistiques(): Promise<StatistiquesBase>;
  taille(): Promise<number | null>;
}
