import { describe, expect, it } from "vitest";
import { disposerCourbe } from "./CourbeAssiduite";
import { boiteCentree } from "./eclaircirLibelles";

const indices = (drapeaux: boolean[]) => drapeaux.flatMap((d, i) => (d ? [i] : []));
const pairs = (n: number) => Array.from({ length: n }, (_, i) => i).filter((i) => i % 2 === 0);
const serie = (n: number, f: (i: number) => number | null) => Array.from({ length: n }, (_, i) => f(i));

describe("disposerCourbe", () => {
  it.each<[string, (number | null)[], number[], number[]]>([
    ["5 sessions: everything is written", [0.75, 0.5, null, 1, 0], [0, 1, 2, 3, 4], [0, 1, 2, 3, 4]],
    ["1 session", [0.6], [0], [0]],
    ["57 sessions at 70 %: every other rate", serie(57, () => 0.7), pairs(57), pairs(57)],
    ["57 sessions at 100 %: one rate in three", serie(57, () => 1), serie(19, (i) => 3 * i) as number[], pairs(57)],
    [
      "57 sessions in a zigzag: every height has room",
      serie(57, (i) => (i % 2 === 0 ? 0.2 : 0.9)),
      serie(57, (i) => i) as number[],
      pairs(57),
    ],
    [
      "60 sessions: the numbers end on the last one",
      serie(60, () => 0.8),
      pairs(60),
      serie(30, (i) => 2 * i + 1) as number[],
    ],
  ])("%s", (_, taux, libelles, numeros) => {
    const d = disposerCourbe(taux);
    expect(indices(d.libelles)).toEqual(libelles);
    expect(indices(d.numeros)).toEqual(numeros);
    // Every session keeps its point and its title.
    expect(d.points).toHaveLength(taux.length);
    expect(d.numeros[taux.length - 1]).toBe(true);
  });

  it("no written rate touches another, over 57 arbitrary sessions", () => {
    const taux = serie(57, (i) => (i % 11 === 5 ? null : ((i * 37) % 100) / 100));
    const d = disposerCourbe(taux);
    const ecrits = d.points.flatMap((p, i) =>
      d.libelles[i] ? [boiteCentree(p.libelle, p.x, taux[i] === null ? 139 : p.y - 8, 10)] : [],
    );
    for (const [k, a] of ecrits.entries()) {
      for (const b of ecrits.slice(k + 1)) {
        const separes =
          Math.abs(a.x - b.x) * 2 >= a.largeur + b.largeur || Math.abs(a.y - b.y) >= (a.hauteur + b.hauteur) / 2;
        expect(separes).toBe(true);
      }
    }
  });

  it.each<[number | null, number, string, string]>([
    [0.71, 3, "71", "Séance 4 — 71 %"],
    [1, 0, "100", "Séance 1 — 100 %"],
    [null, 2, "—", "Séance 3 — sans présence comptabilisée"],
  ])("the point of a rate %s: its label and its title", (t, i, libelle, titre) => {
    const taux = serie(5, (k) => (k === i ? t : 0.5));
    const p = disposerCourbe(taux).points[i]!;
    expect([p.libelle, p.titre]).toEqual([libelle, titre]);
  });
});
