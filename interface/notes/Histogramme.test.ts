import { describe, expect, it } from "vitest";
import { calculerHistogramme } from "@velmor/core/statistiques";
import { disposerHistogramme } from "./Histogramme";
import { largeurTexte } from "./eclaircirLibelles";

const indices = (drapeaux: boolean[]) => drapeaux.flatMap((d, i) => (d ? [i] : []));

describe("disposerHistogramme", () => {
  it.each<[string, number[], number, number[]]>([
    ["sur 20 : les 10 classes", [12, 15], 20, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]],
    ["sur 10 : les 5 classes", [5], 10, [0, 1, 2, 3, 4]],
    ["sur 100 : une classe sur quatre", [55, 61], 100, [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48]],
  ])("les bornes %s", (_, notes, bareme, bornes) => {
    const d = disposerHistogramme(calculerHistogramme(notes, bareme, 2));
    expect(indices(d.bornes)).toEqual(bornes);
  });

  it.each<[string, number[], number[]]>([
    ["deux effectifs à un chiffre côte à côte", [...Array(3).fill(50), ...Array(3).fill(52)], [25, 26]],
    [
      "deux effectifs à deux chiffres, même hauteur : le second se tait",
      [...Array(12).fill(50), ...Array(12).fill(52), ...Array(12).fill(54)],
      [25, 27],
    ],
    ["une barre haute et une basse voisines", [...Array(12).fill(50), 52], [25, 26]],
  ])("les effectifs sur 100 : %s", (_, notes, effectifs) => {
    const d = disposerHistogramme(calculerHistogramme(notes, 100, 2));
    expect(indices(d.effectifs)).toEqual(effectifs);
  });

  it.each<[number, number, number]>([
    [100, 0, 1 + largeurTexte("0–2", 9) / 2],
    [100, 1, 13.2],
    [100, 49, 439 - largeurTexte("98–100", 9) / 2],
    [20, 0, 22],
    [20, 9, 418],
  ])("sur %s, les bornes de la classe %s se centrent en %s, dans le cadre", (bareme, i, x) => {
    const d = disposerHistogramme(calculerHistogramme([1], bareme, 2));
    expect(d.barres[i]!.centreBornes).toBeCloseTo(x, 9);
  });
});
