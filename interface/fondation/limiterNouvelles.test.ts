import { describe, expect, it } from "vitest";
import { limiterNouvelles } from "./limiterNouvelles";

const de = (debut: number, fin: number) => Array.from({ length: fin - debut + 1 }, (_, k) => debut + k);
// A view on rows 100 to 119 of 300, with a margin of 3.
const vue = { startIndex: 100, endIndex: 119, overscan: 3, count: 300 };
const voulus = de(97, 122);
const parCommit = 10;

describe("the items a commit draws of a list drawn as it comes into view", () => {
  it("a short scroll draws all it needs", () => {
    expect(limiterNouvelles(voulus, new Set(de(90, 112)), vue, new Set(), parCommit)).toEqual(voulus);
  });

  it.each([
    { cas: "a jump of a screen", dessines: de(60, 99), attendus: [...de(97, 99), ...de(100, 109)] },
    { cas: "the first picture", dessines: [], attendus: de(100, 109) },
  ])("$cas draws the first rows in view first, and keeps those already drawn", ({ dessines, attendus }) => {
    expect(limiterNouvelles(voulus, new Set(dessines), vue, new Set(), parCommit)).toEqual(attendus);
  });

  it("never holds back the rows the focus is in or goes to", () => {
    const choisis = limiterNouvelles(voulus, new Set(de(0, 30)), vue, new Set([121, 122]), parCommit);
    expect(choisis).toEqual([...de(100, 109), 121, 122]);
  });

  it("draws every row wanted after a few commits", () => {
    let dessines = new Set(de(0, 30));
    let tours = 0;
    for (; tours < 10; tours++) {
      const choisis = limiterNouvelles(voulus, dessines, vue, new Set(), parCommit);
      if (choisis.length === voulus.length) break;
      dessines = new Set(choisis);
    }
    expect(tours).toBe(Math.ceil(voulus.length / parCommit) - 1);
  });
});
