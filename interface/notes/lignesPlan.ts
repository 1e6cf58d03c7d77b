import type { Chapitre } from "@velmor/core/modeles";
import { nombreFrancais } from "@velmor/core/formats";
import { lireSaisieDecimale } from "@velmor/core/notationDecimale";
import type { ValeursChapitre } from "../donnees/depots/DepotChapitres";

// One row of the plan editor, as typed.
export interface LignePlan {
  cle: number;
  id: number | null;
  titre: string;
  heures: string;
}

export function lignesDepuisChapitres(chapitres: readonly Chapitre[]): LignePlan[] {
  return chapitres.map((c, i) => ({
    cle: i + 1,
    id: c.id,
    titre: c.titre,
    heures: c.heuresPrevues === 0 ? "" : nombreFrancais(c.heuresPrevues),
  }));
}

// Hours as typed, with a comma or a point; empty or unreadable counts 0.
export function heuresLues(texte: string): number {
  const lu = lireSaisieDecimale(texte);
  return lu.vide ? 0 : (lu.valeur ?? 0);
}

// Hundredths, so that 0.1 + 0.2 shows and compares as 0.3.
const arrondir = (h: number) => Math.round(h * 100) / 100 + 0;

export function totalPlan(lignes: readonly LignePlan[]): number {
  return arrondir(lignes.reduce((somme, l) => somme + heuresLues(l.heures), 0));
}

export function depassementPlan(total: number, volume: number): number {
  return arrondir(total - volume);
}

// The rows with a title, in editor order, as the repository takes them.
export function valeursPlan(lignes: readonly LignePlan[]): ValeursChapitre[] {
  return lignes
    .filter((l) => l.titre.trim() !== "")
    .map((l) => ({ id: l.id, titre: l.titre.trim(), heuresPrevues: heuresLues(l.heures) }));
}
