import { mesurerAssiduite } from "./calculCC";
import type { ParametresCours } from "./parametres";
import type { StatutPresence } from "./statutsPresence";

export interface TrancheHistogramme {
  de: number;
  a: number;
  effectif: number;
}

export interface TauxSeance {
  id: string;
  taux: number | null;
}

export interface ComptesStatuts {
  present: number;
  absent: number;
  retard: number;
  justifie: number;
}

// The last bin also holds the scale itself; values off the scale are clamped.
export function calculerHistogramme(
  valeurs: ReadonlyArray<number | null | undefined>,
  bareme: number,
  largeur = 2,
): TrancheHistogramme[] {
  if (!(bareme > 0) || !(largeur > 0) || !Number.isFinite(bareme) || !Number.isFinite(largeur)) return [];
  const n = Math.max(1, Math.ceil(bareme / largeur));
  const tranches: TrancheHistogramme[] = [];
  for (let i = 0; i < n; i += 1) {
    tranches.push({ de: i * largeur, a: Math.min(bareme, (i + 1) * largeur), effectif: 0 });
  }
  for (const valeur of valeurs) {
    if (typeof valeur !== "number" || !Number.isFinite(valeur)) continue;
    const v = Math.min(bareme, Math.max(0, valeur));
    const tranche = tranches[Math.min(n - 1, Math.floor(v / largeur))];
    if (tranche) tranche.effectif += 1;
  }
  return tranches;
}

export function calculerMoyenne(valeurs: readonly number[]): number | null {
  if (valeurs.length === 0) return null;
  let somme = 0;
  for (const v of valeurs) somme += v;
  return somme / valeurs.length;
}

export function calculerMediane(valeurs: readonly number[]): number | null {
  if (valeurs.length === 0) return null;
  const tries = [...valeurs].sort((a, b) => a - b);
  const milieu = Math.floor(tries.length / 2);
  const haut = tries[milieu] as number;
  return tries.length % 2 === 1 ? haut : ((tries[milieu - 1] as number) + haut) / 2;
}

// Pearson's r. Equal values are tested as such: with equal rates that have
// no exact binary form, the sums of squares are tiny but not zero.
export function calculerCorrelation(points: ReadonlyArray<{ x: number; y: number }>): number | null {
  const premier = points[0];
  if (points.length < 3 || !premier) return null;
  if (points.every((p) => p.x === premier.x) || points.every((p) => p.y === premier.y)) return null;
  const mx = calculerMoyenne(points.map((p) => p.x)) as number;
  const my = calculerMoyenne(points.map((p) => p.y)) as number;
  let sxy = 0;
  let sxx = 0;
  let syy = 0;
  for (const { x, y } of points) {
    sxy += (x - mx) * (y - my);
    sxx += (x - mx) ** 2;
    syy += (y - my) ** 2;
  }
  if (sxx === 0 || syy === 0) return null;
  const r = sxy / Math.sqrt(sxx * syy);
  if (!Number.isFinite(r)) return null;
  // Rounding can step just past ±1.
  return Math.min(1, Math.max(-1, r));
}

export function tauxParSeance(
  seances: ReadonlyArray<{ id: string; statuts: readonly StatutPresence[] }>,
  params: ParametresCours,
): TauxSeance[] {
  return seances.map((seance) => ({ id: seance.id, taux: mesurerAssiduite(seance.statuts, params).taux }));
}

export function compterStatuts(statuts: readonly StatutPresence[]): ComptesStatuts {
  const comptes: ComptesStatuts = { present: 0, absent: 0, retard: 0, justifie: 0 };
  for (const statut of statuts) {
    if (Object.hasOwn(comptes, statut)) comptes[statut] += 1;
  }
  return comptes;
}
