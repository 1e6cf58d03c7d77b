import { describe, expect, it } from "vitest";
import { type BoiteTexte, boiteCentree, libellesSansChevauchement, pasLibelles } from "./eclaircirLibelles";

describe("pasLibelles", () => {
  it.each<[string, number, number, number]>([
    ["10 bins of a scale of 20", 44, 27, 1],
    ["50 bins of a scale of 100", 8.8, 32.4, 4],
    ["numbers of 57 sessions", 7.5, 10.8, 2],
    ["numbers of 5 sessions", 105, 5.4, 1],
    ["numbers of 200 sessions", 420 / 199, 16.2, 9],
    ["no spacing", 0, 10, 1],
  ])("%s: labels %s apart, the widest %s wide, one in every %s is written", (_, espacement, largeur, attendu) => {
    expect(pasLibelles(espacement, largeur)).toBe(attendu);
  });
});

describe("libellesSansChevauchement", () => {
  const b = (texte: string, x: number, y: number): BoiteTexte => boiteCentree(texte, x, y, 10);
  it.each<[string, (BoiteTexte | null)[], boolean[]]>([
    ["far apart", [b("70", 10, 50), b("70", 40, 50)], [true, true]],
    ["side by side at the same height", [b("70", 10, 50), b("70", 17.5, 50), b("70", 25, 50)], [true, false, true]],
    ["side by side but one much higher", [b("70", 10, 50), b("20", 17.5, 120)], [true, true]],
    [
      "the third runs into the first one kept",
      [b("100", 10, 50), b("100", 17.5, 50), b("100", 25, 50), b("100", 32.5, 50)],
      [true, false, false, true],
    ],
    ["nothing to write", [null, b("70", 10, 50), null], [false, true, false]],
    ["none", [], []],
  ])("%s", (_, boites, attendu) => {
    expect(libellesSansChevauchement(boites)).toEqual(attendu);
  });
});
