import { describe, expect, it } from "vitest";
import {
  type BoiteTexte,
  boiteCentree,
  largeurTexte,
  libellesSansChevauchement,
  pasLibelles,
} from "./eclaircirLibelles";

describe("largeurTexte", () => {
  it.each<[string, number, number]>([
    ["70", 10, 12.2],
    ["100", 10, 18.3],
    ["98–100", 9, 32.94],
    ["", 9, 0],
  ])("%j en %s unités tient sur %s", (texte, taille, attendu) => {
    expect(largeurTexte(texte, taille)).toBeCloseTo(attendu, 10);
  });
});

describe("pasLibelles", () => {
  it.each<[string, number, number, number]>([
    ["10 classes d'un barème sur 20", 44, 27, 1],
    ["50 classes d'un barème sur 100", 8.8, 32.4, 4],
    ["numéros de 57 séances", 7.5, 10.8, 2],
    ["numéros de 5 séances", 105, 5.4, 1],
    ["numéros de 200 séances", 420 / 199, 16.2, 9],
    ["aucun écart", 0, 10, 1],
  ])("%s : un libellé sur %s…", (_, espacement, largeur, attendu) => {
    expect(pasLibelles(espacement, largeur)).toBe(attendu);
  });
});

describe("libellesSansChevauchement", () => {
  const b = (texte: string, x: number, y: number): BoiteTexte => boiteCentree(texte, x, y, 10);
  it.each<[string, (BoiteTexte | null)[], boolean[]]>([
    ["loin l'un de l'autre", [b("70", 10, 50), b("70", 40, 50)], [true, true]],
    ["côte à côte à la même hauteur", [b("70", 10, 50), b("70", 17.5, 50), b("70", 25, 50)], [true, false, true]],
    ["côte à côte mais l'un bien plus haut", [b("70", 10, 50), b("20", 17.5, 120)], [true, true]],
    [
      "le troisième touche le premier gardé",
      [b("100", 10, 50), b("100", 17.5, 50), b("100", 25, 50), b("100", 32.5, 50)],
      [true, false, false, true],
    ],
    ["rien à écrire", [null, b("70", 10, 50), null], [false, true, false]],
    ["aucun", [], []],
  ])("%s", (_, boites, attendu) => {
    expect(libellesSansChevauchement(boites)).toEqual(attendu);
  });
});
