import { arrondirHeures } from "@velmor/core/durees";

// Hours, volumes and counts in their plain form: "30", "22.5", never
// "22.499999999999996".
export function nombreSimple(n: number): string {
  return String(arrondirHeures(n));
}

// The rate first, then the percentage: 11.5 / 20 gives 57, as everywhere.
export function pourcentageArrondi(taux: number): number {
  return Math.round(taux * 100);
}
