import { describe, expect, it } from "vitest";
import { lireParametres } from "./parametres";
import {
  calculerCorrelation,
  calculerHistogramme,
  calculerMediane,
  calculerMoyenne,
  compterStatuts,
  tauxParSeance,
} from "./statistiques";
import type { StatutPresence } from "./statutsPresence";

describe("calculerHistogramme", () => {
  it("places values in half-open bins, the scale in the last one", () => {
    const tranches = calculerHistogramme([0, 1.99, 2, 20, 25, -3, Number.NaN, null, Infinity], 20);
    expect(tranches).toHaveLength(10);
    expect(tranches.map((t) => t.effectif)).toEqual([3, 1, 0, 0, 0, 0, 0, 0, 0, 2]);
    expect(tranches[0]).toEqual({ de: 0, a: 2, effectif: 3 });
    expect(tranches[9]).toEqual({ de: 18, a: 20, effectif: 2 });
  });

  it.each([
    [20, 2, 10],
    [10, 2, 5],
    [100, 2, 50],
    [15, 2, 8],
    [1, 2, 1],
    [20, 5, 4],
  ])("a scale of %s with width %s has %s bins", (bareme, largeur, n) => {
    const tranches = calculerHistogramme([], bareme, largeur);
    expect(tranches).toHaveLength(n);
    expect(tranches.at(-1)?.a).toBe(bareme);
  });

  it("ends the last bin at the scale", () => {
    const tranches = calculerHistogramme([14.5, 15], 15);
    expect(tranches.at(-1)).toEqual({ de: 14, a: 15, effectif: 2 });
  });

  it.each([
    [0, 2],
    [-20, 2],
    [20, 0],
    [20, -1],
    [Number.NaN, 2],
    [20, Number.NaN],
    [Infinity, 2],
  ])("scale %s, width %s: no bins", (bareme, largeur) => {
    expect(calculerHistogramme([1, 2], bareme, largeur)).toEqual([]);
  });
});

describe("mean and median", () => {
  it.each<[number[], number | null, number | null]>([
    [[], null, null],
    [[7], 7, 7],
    [[3, 1, 2], 2, 2],
    [[4, 1, 3, 2], 2.5, 2.5],
    // A text sort would put 10 before 9.
    [[10, 9, 2], 7, 9],
    [[-1, -5, 3, 100], 24.25, 1],
  ])("%j: mean %s, median %s", (valeurs, moyenne, mediane) => {
    const copie = [...valeurs];
    expect(calculerMoyenne(valeurs)).toBe(moyenne);
    expect(calculerMediane(valeurs)).toBe(mediane);
    expect(valeurs).toEqual(copie);
  });
});

describe("calculerCorrelation", () => {
  const pts = (xs: number[], ys: number[]) => xs.map((x, i) => ({ x, y: ys[i] as number }));

  it.each<[string, { x: number; y: number }[], number | null]>([
    ["no point", [], null],
    ["two points", pts([1, 2], [3, 5]), null],
    ["same x five times", pts([0.5, 0.5, 0.5, 0.5, 0.5], [1, 2, 3, 4, 5]), null],
    ["same y", pts([1, 2, 3], [4, 4, 4]), null],
    // 0.7 has no exact binary form: the sum of squares is 3.7e-32, not 0.
    ["same rate 0.7, marks 8, 12, 16", pts([0.7, 0.7, 0.7], [8, 12, 16]), null],
    ["same rate 0.1 as y", pts([8, 12, 16], [0.1, 0.1, 0.1]), null],
    ["perfect rise", pts([1, 2, 3], [10, 20, 30]), 1],
    ["perfect fall", pts([0.2, 0.4, 0.6, 0.8], [16, 12, 8, 4]), -1],
    ["no link", pts([1, 2, 3, 4], [1, 3, 3, 1]), 0],
  ])("%s", (_cas, points, attendu) => {
    const r = calculerCorrelation(points);
    if (attendu === null) expect(r).toBeNull();
    else expect(r).toBeCloseTo(attendu, 12);
  });

  it("stays within -1 and 1 where rounding steps past it", () => {
    // The plain quotient gives 1.0000000000000002 on these points.
    const xs = [0.8241540131820357, 1.4010618224094606, 1.895554230318682, 2.5548774408643107];
    const ys = [4.3753514783447764, 7.438097513186119, 10.063308400192986, 13.563589582868808];
    expect(calculerCorrelation(pts(xs, ys))).toBe(1);
    expect(
      calculerCorrelation(
        pts(
          xs,
          ys.map((y) => -y),
        ),
      ),
    ).toBe(-1);
  });

  it("gives the usual value on a small sample", () => {
    const r = calculerCorrelation(pts([1, 2, 3, 4, 5], [2, 1, 4, 3, 5]));
    expect(r).toBeCloseTo(0.8, 12);
  });
});

describe("tauxParSeance", () => {
  const defauts = lireParametres("");
  const seances: { id: string; statuts: StatutPresence[] }[] = [
    { id: "s-b", statuts: ["present", "retard", "absent", "justifie"] },
    { id: "s-a", statuts: ["justifie", "justifie"] },
    { id: "s-c", statuts: [] },
  ];

  it("credits as the result does, in the order given", () => {
    expect(tauxParSeance(seances, defauts)).toEqual([
      { id: "s-b", taux: 0.5 },
      { id: "s-a", taux: null },
      { id: "s-c", taux: null },
    ]);
  });

  it("counts excused absences when not neutralised", () => {
    const taux = tauxParSeance(seances, { ...defauts, justifieNeutralise: false, retardCredit: 1 });
    expect(taux.map((t) => t.taux)).toEqual([0.5, 0, null]);
  });
});

describe("compterStatuts", () => {
  it("counts each status, keys in order", () => {
    const comptes = compterStatuts(["retard", "present", "justifie", "present", "present", "retard"]);
    expect(comptes).toEqual({ present: 3, absent: 0, retard: 2, justifie: 1 });
    expect(Object.keys(comptes)).toEqual(["present", "absent", "retard", "justifie"]);
  });

  it("ignores values that are not statuses", () => {
    const comptes = compterStatuts(["present", "toString" as StatutPresence, "Present" as StatutPresence]);
    expect(comptes).toEqual({ present: 1, absent: 0, retard: 0, justifie: 0 });
  });
});
