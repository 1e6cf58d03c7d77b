import { describe, expect, it } from "vitest";
import { correspondARecherche } from "./recherche";

describe("correspondARecherche", () => {
  it.each([
    ["Durand Marie", "dur", true],
    ["Durand Marie", "MARIE", true],
    ["Durand Marie", "and ma", true],
    ["Éloi Ana", "éloi", true],
    ["Éloi Ana", "ÉLOI", true],
    ["Éloi Ana", "eloi", false],
    ["Eloi Ana", "éloi", false],
    ["Durand Marie", "", true],
    ["Durand Marie", "marie durand", false],
  ])('"%s", "%s": %s', (texte, recherche, attendu) => {
    expect(correspondARecherche(texte, recherche)).toBe(attendu);
  });
});
