import { describe, expect, it } from "vitest";
import { limiterNouvelles, nouvellesParCommit } from "./limiterNouvelles";

const de = (debut: number, fin: number) => Array.from({ length: fin - debut + 1 }, (_, k) => debut + k);
// A view on rows 100 to 119 of 300, with a margin of 3.
const vue = { startIndex: 100, endIndex: 119, overscan: 3, count: 300 };
const voulus = de(97, 122);

describe("the rows drawn by one commit", () => {
  it("a short scroll draws all it needs", () => {
    expect(limiterNouvelles(voulus, new Set(de(90, 112)), vue, new Set())).toEqual(voulus);
  });

  it.each([
    { cas: "a jump of a screen", dessines: de(60, 99), attendus: [...de(97, 99), ...de(100, 109)] },
    { cas: "the first picture", dessines: [], attendus: de(100, 109) },
  ])("$cas draws the first rows in view first, and keeps those already drawn", ({ dessines, attendus }) => {
    expect(nouvellesParCommit).toBe(10);
    expect(limiterNouvelles(voulus, new Set(dessines), vue, new Set())).toEqual(attendus);
  });

  it("never holds back the rows the focus is in or goes to", () => {
    const choisis = limiterNouvelles(voulus, new Set(de(0, 30)), vue, new Set([121, 122]));
    expect(choisis).toEqual([...de(100, 100 + nouvellesParCommit - 1), 121, 122]);
  });

  it("draws every row wanted after a few commits", () => {
    let dessines = new Set(de(0, 30));
    let tours = 0;
    for (; tours < 10; tours++) {
      const choisis = limiterNouvelles(voulus, dessines, vue, new Set());
      if (choisis.length === voulus.length) break;
      dessines = new Set(choisis);
    }
    expect(tours).toBe(Math.ceil(voulus.length / nouvellesParCommit) - 1);
  });
});
