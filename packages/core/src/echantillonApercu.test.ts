import { describe, expect, it } from "vitest";
import { echantillonApercu } from "./echantillonApercu";

// Students 1…n, each with the rate given at its position (null: no rate,
// undefined: no result at all).
function cas(taux: readonly (number | null | undefined)[]) {
  const etudiants = taux.map((_, i) => ({ id: i + 1 }));
  const resultats = new Map<number, { taux: number | null }>();
  taux.forEach((t, i) => {
    if (t !== undefined) resultats.set(i + 1, { taux: t });
  });
  return echantillonApercu(etudiants, resultats).map((e) => e.id);
}

describe("echantillonApercu", () => {
  it.each<[string, (number | null | undefined)[], number[]]>([
    ["no student", [], []],
    ["only one", [0.5], [1]],
    ["two, the least assiduous first", [0.9, 0.4], [2, 1]],
    ["three, all sorted", [0.8, 0.2, 0.5], [2, 3, 1]],
    ["seven: sorted positions 0, 3 and 6", [0.7, 0.1, 0.6, 0.3, 0.95, 0.2, 0.5], [2, 7, 5]],
    ["four: the median is position 2", [0.4, 0.3, 0.2, 0.1], [4, 2, 1]],
    ["no rate or no result counts as 0, ties in the list's order", [null, 0.5, undefined, 0, 1], [1, 4, 5]],
  ])("%s", (_, taux, attendu) => {
    expect(cas(taux)).toEqual(attendu);
  });
});
