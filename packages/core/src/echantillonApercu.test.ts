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
    ["aucun étudiant", [], []],
    ["un seul", [0.5], [1]],
    ["deux, le moins assidu d'abord", [0.9, 0.4], [2, 1]],
    ["trois, tous triés", [0.8, 0.2, 0.5], [2, 3, 1]],
    ["sept : positions triées 0, 3 et 6", [0.7, 0.1, 0.6, 0.3, 0.95, 0.2, 0.5], [2, 7, 5]],
    ["quatre : la médiane est la position 2", [0.4, 0.3, 0.2, 0.1], [4, 2, 1]],
    [
      "sans taux ou sans résultat comptent 0, égalités dans l'ordre de la liste",
      [null, 0.5, undefined, 0, 1],
      [1, 4, 5],
    ],
  ])("%s", (_, taux, attendu) => {
    expect(cas(taux)).toEqual(attendu);
  });
});
