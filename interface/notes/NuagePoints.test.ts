import { describe, expect, it } from "vitest";
import { abscisseLibelle, centrePoint } from "./NuagePoints";
import { policeChiffres } from "./policeChiffres";

describe("centrePoint", () => {
  it.each<[string, number, number, number, [number, number]]>([
    ["inside the frame", 50, 10, 20, [231, 95]],
    ["at the top right corner", 100, 20, 20, [432, 12]],
    ["at the origin", 0, 0, 20, [30, 178]],
    ["mean above the scale: on the top edge", 80, 27.5, 20, [351.6, 12]],
    ["mean above a scale of 100", 100, 130, 100, [432, 12]],
    ["rate beyond 100 %: on the right edge", 112.5, 10, 20, [432, 95]],
    ["negative mean: on the axis", 40, -2, 20, [190.8, 178]],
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
    [100, 425.5],
  ])("%s %% is centred at %s", (p, x) => {
    expect(abscisseLibelle(p)).toBe(x);
    expect(x + policeChiffres.largeur(`${p} %`, 9) / 2).toBeLessThanOrEqual(440);
  });
});
