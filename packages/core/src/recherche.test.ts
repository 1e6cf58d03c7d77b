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
    // Either side stored or typed with its accents apart.
    ["Lefe\u0300vre He\u0301le\u0300ne", "H\u00E9l\u00E8ne", true],
    ["Lefe\u0300vre He\u0301le\u0300ne", "lef\u00E8vre", true],
    ["Lef\u00E8vre H\u00E9l\u00E8ne", "LEFE\u0300VRE", true],
    ["Lef\u00E8vre H\u00E9l\u00E8ne", "helene", false],
    ["Yilmaz \u0130smail", "\u0130SMA\u0130L", true],
    ["Yilmaz \u0130smail", "I\u0307smail", true],
    ["Yilmaz \u0130smail", "yilmaz", true],
    ["Yilmaz \u0130smail", "y\u0131lmaz", false],
    ["Martin Paul", "\uFEFFmartin", true],
  ])('"%s", "%s": %s', (texte, recherche, attendu) => {
    expect(correspondARecherche(texte, recherche)).toBe(attendu);
  });
});
