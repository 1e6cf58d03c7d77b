import { describe, expect, it } from "vitest";
import { type Fleche, estFleche, tuileVoisine } from "./tuileVoisine";

// 7 tiles in rows of 3: 0 1 2 / 3 4 5 / 6.

describe("tuileVoisine", () => {
  it.each<[number, Fleche, number | null]>([
    [0, "ArrowRight", 1],
    [2, "ArrowRight", 3],
    [6, "ArrowRight", null],
    [3, "ArrowLeft", 2],
    [0, "ArrowLeft", null],
    [1, "ArrowDown", 4],
    [4, "ArrowDown", 6],
    [3, "ArrowDown", 6],
    [5, "ArrowDown", 6],
    [6, "ArrowUp", 3],
    [4, "ArrowUp", 1],
    [2, "ArrowUp", null],
  ])("from tile %s, %s leads to %s", (depuis, fleche, attendu) => {
    expect(tuileVoisine(7, 3, depuis, fleche)).toBe(attendu);
  });

  it("a single row: up and down do not move", () => {
    expect([tuileVoisine(3, 3, 1, "ArrowUp"), tuileVoisine(3, 3, 1, "ArrowDown")]).toEqual([null, null]);
  });

  it.each<[string, boolean]>([
    ["ArrowUp", true],
    ["ArrowLeft", true],
    ["Enter", false],
    ["Tab", false],
  ])("%s is an arrow: %s", (touche, attendu) => {
    expect(estFleche(touche)).toBe(attendu);
  });
});
