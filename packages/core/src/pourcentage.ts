// The one percentage of the whole interface: the rate first, then ×100 and
// rounding, so 11.5 / 20 gives 57 everywhere (not 58 from 57.49999999999999).
export function pourcentage(taux: number): number {
  return Math.round(taux * 100);
}
