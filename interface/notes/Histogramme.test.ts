import { describe, expect, it } from "vitest";
import { calculerHistogramme } from "@velmor/core/statistiques";
import { disposerHistogramme } from "./Histogramme";
import { policeChiffres } from "./policeChiffres";

const indices = (drapeaux: boolean[]) => drapeaux.flatMap((d, i) => (d ? [i] : []));

describe("disposerHistogramme", () => {
  it.each<[string, number[], number, number[]]>([
    ["out of 20: all 10 bins", [12, 15], 20, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]],
    ["out of 10: all 5 bins", [5], 10, [0, 1, 2, 3, 4]],
    ["out of 100: one bin in four", [55, 61], 100, [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48]],
  ])("the bin bounds %s", (_, notes, bareme, bornes) => {
    const d = disposerHistogramme(calculerHistogramme(notes, bareme, 2));
    expect(indices(d.bornes)).toEqual(bornes);
  });

  it.each<[string, number[], number[]]>([
    ["two one-digit counts side by side", [...Array(3).fill(50), ...Array(3).fill(52)], [25, 26]],
    [
      "three two-digit counts at the same height: the second is left out",
      [...Array(12).fill(50), ...Array(12).fill(52), ...Array(12).fill(54)],
      [25, 27],
    ],
    ["a tall bar next to a short one", [...Array(12).fill(50), 52], [25, 26]],
  ])("the counts out of 100: %s", (_, notes, effectifs) => {
    const d = disposerHistogramme(calculerHistogramme(notes, 100, 2));
    expect(indices(d.effectifs)).toEqual(effectifs);
  });

  it.each<[number, number, number]>([
    [100, 0, 1 + policeChiffres.largeur("0–2", 9) / 2],
    [100, 1, 13.2],
    [100, 49, 439 - policeChiffres.largeur("98–100", 9) / 2],
    [20, 0, 22],
    [20, 9, 418],
  ])("out of %s, the bounds of bin %s are centred at %s, inside the frame", (bareme, i, x) => {
    const d = disposerHistogramme(calculerHistogramme([1], bareme, 2));
    expect(d.barres[i]!.centreBornes).toBeCloseTo(x, 9);
  });
});
