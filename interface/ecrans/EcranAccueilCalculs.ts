import { arrondirHeures, heuresDecimales } from "@velmor/core/durees";
import type { Etablissement, ResumeCours } from "@velmor/core/modeles";
import type { StatistiquesCours } from "../donnees/depots/DepotSeances";

export interface GroupeAccueil {
  etablissement: Etablissement;
  cours: ResumeCours[];
}

export interface BilanAccueil {
  heuresDonnees: number;
  heuresPrevues: number;
  brouillons: number;
  sansEtudiants: ResumeCours[];
  premierAvecBrouillon: ResumeCours | undefined;
}

const statsDe = (statistiques: ReadonlyMap<number, StatistiquesCours>, r: ResumeCours) => statistiques.get(r.cours.id);

// Sums of hours are brought to two decimals before they are written: three
// courses of 22.4 h make 67.2, not 67.19999999999999.
export function bilanAccueil(
  cours: readonly ResumeCours[],
  statistiques: ReadonlyMap<number, StatistiquesCours>,
): BilanAccueil {
  let heuresDonnees = 0;
  let heuresPrevues = 0;
  let brouillons = 0;
  for (const r of cours) {
    heuresDonnees += statsDe(statistiques, r)?.heuresFaites ?? 0;
    heuresPrevues += r.cours.volumeHorairePrevu;
    brouillons += statsDe(statistiques, r)?.brouillons ?? 0;
  }
  return {
    heuresDonnees: arrondirHeures(heuresDonnees),
    heuresPrevues: arrondirHeures(heuresPrevues),
    brouillons,
    sansEtudiants: cours.filter((r) => r.nbInscrits === 0),
    premierAvecBrouillon: cours.find((r) => (statsDe(statistiques, r)?.brouillons ?? 0) > 0),
  };
}

export function groupesAccueil(
  etablissements: readonly Etablissement[],
  cours: readonly ResumeCours[],
): GroupeAccueil[] {
  return etablissements
    .map((etablissement) => ({ etablissement, cours: cours.filter((r) => r.etablissementId === etablissement.id) }))
    .filter((g) => g.cours.length > 0);
}

export function avancement(heuresFaites: number, volume: number): number {
  return volume > 0 ? heuresFaites / volume : 0;
}

// "12/30 h": hours done to the nearest whole hour (halves up), the planned
// volume as its plain number.
export function celluleHeures(heuresFaites: number, volume: number): string {
  return `${Math.round(heuresFaites)}/${heuresDecimales(volume)} h`;
}
