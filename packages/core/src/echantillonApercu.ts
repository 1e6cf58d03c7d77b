import type { ResultatCC } from "./calculCC";

// The least assiduous, the median and the most assiduous students, by
// ascending attendance rate (none counts as 0; ties keep the list order);
// with three students or fewer, all of them in that order.
export function echantillonApercu<T extends { id: number }>(
  etudiants: readonly T[],
  resultats: ReadonlyMap<number, Pick<ResultatCC, "taux">>,
): T[] {
  const tries = etudiants
    .map((etudiant, rang) => ({ etudiant, rang, taux: resultats.get(etudiant.id)?.taux ?? 0 }))
    .sort((a, b) => a.taux - b.taux || a.rang - b.rang)
    .map((x) => x.etudiant);
  if (tries.length <= 3) return tries;
  return [tries[0], tries[Math.floor(tries.length / 2)], tries[tries.length - 1]].filter(
    (e): e is T => e !== undefined,
  );
}
