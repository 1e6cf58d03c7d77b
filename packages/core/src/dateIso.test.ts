import { describe, expect, it } from "vitest";
import { estDateIso } from "./dateIso";
import { estHeureHM } from "./heureHM";

describe("estDateIso", () => {
  it.each([
    ["2025-10-06", true],
    ["2024-02-29", true],
    ["2000-02-29", true],
    ["2025-12-31", true],
    ["2025-02-29", false],
    ["1900-02-29", false],
    ["2025-04-31", false],
    ["2025-13-01", false],
    ["2025-00-10", false],
    ["2025-01-00", false],
    ["2025-9-1", false],
    ["2025-10-06T08:00", false],
    [" 2025-10-06", false],
    ["", false],
    [20251006, false],
    [null, false],
  ])("%j: %s", (texte, attendu) => {
    expect(estDateIso(texte)).toBe(attendu);
  });
});

describe("estHeureHM", () => {
  it.each([
    ["08:00", true],
    ["00:00", true],
    ["23:59", true],
    ["24:00", false],
    ["8:00", false],
    ["08:60", false],
    ["08h00", false],
    ["08:00:00", false],
    ["", false],
    [800, false],
  ])("%j: %s", (texte, attendu) => {
    expect(estHeureHM(texte)).toBe(attendu);
  });
});
