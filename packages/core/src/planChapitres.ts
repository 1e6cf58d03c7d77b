// The rows of a chapter plan as the teacher types them, and what is read
// from them: the total, the excess over the declared volume, the chapters kept.

import { arrondirHeures } from "./durees";
import { nombreFrancais } from "./formats";
import type { Chapitre } from "./modeles";
import { lireSaisieDecimale, saisieIllisible } from "./notationDecimale";

export interface LigneChapitre {
  // The stored chapter; null for a row added in the editor.
  id: number | null;
  titre: string;
  heures: string;
}

export const ligneVide: LigneChapitre = { id: null, titre: "", heures: "" };

// The rows of a stored plan, in order, no hours text for 0.
export function lignesDepuisChapitres(chapitres: readonly Chapitre[]): LigneChapitre[] {
  return chapitres.map((c) => ({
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

// Rows without a title count too: the total is what the teacher reads.
export function totalPlan(lignes: readonly LigneChapitre[]): number {
  return arrondirHeures(lignes.reduce((somme, l) => somme + heuresLues(l.heures), 0));
}

// Above 0 when the plan holds more hours than the course's volume.
export function depassementPlan(total: number, volume: number): number {
  return arrondirHeures(total - volume);
}

// Hours that are not a number would be stored as 0.
export const planIllisible = (lignes: readonly LigneChapitre[]) => lignes.some((l) => saisieIllisible(l.heures));

// The rows with a title, in editor order, titles trimmed.
export function chapitresSaisis(
  lignes: readonly LigneChapitre[],
): { id: number | null; titre: string; heuresPrevues: number }[] {
  return lignes
    .filter((l) => l.titre.trim() !== "")
    .map((l) => ({ id: l.id, titre: l.titre.trim(), heuresPrevues: heuresLues(l.heures) }));
}
