import { describe, expect, it } from "vitest";
import { largeurTexte } from "./eclaircirLibelles";
import { abscisseLibelle, centrePoint } from "./NuagePoints";

describe("centrePoint", () => {
  it.each<[string, number, number, number, [number, number]]>([
    ["dans le cadre", 50, 10, 20, [231, 95]],
    ["au coin haut droit", 100, 20, 20, [432, 12]],
    ["à l'origine", 0, 0, 20, [30, 178]],
    ["moyenne au-dessus du barème : sur le bord haut", 80, 27.5, 20, [351.6, 12]],
    ["moyenne au-dessus d'un barème sur 100", 100, 130, 100, [432, 12]],
    ["taux au-delà de 100 % : sur le bord droit", 112.5, 10, 20, [432, 95]],
    ["moyenne négative : sur l'axe", 40, -2, 20, [190.8, 178]],
  ])("%s", (_, x, y, bareme, [cx, cy]) => {
    const c = centrePoint({ x, y }, bareme);
    expect(c.cx).toBeCloseTo(cx, 9);
    expect(c.cy).toBeCloseTo(cy, 9);
  });
});

describe("abscisseLibelle", () => {
  it.each<[number, number]>([
    [0, 30],
    [50, 231],
    [100, 425.275],
  ])("%s %% se centre en %s", (p, x) => {
    expect(abscisseLibelle(p)).toBe(x);
    expect(x + largeurTexte(`${p} %`, 9) / 2).toBeLessThanOrEqual(440);
  });
});
