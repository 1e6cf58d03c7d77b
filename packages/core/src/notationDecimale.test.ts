import { describe, expect, it } from "vitest";
import {
  lireNotationDecimale,
  lireSaisieDecimale,
  saisieEnFrancais,
  saisieIllisible,
  texteNote,
} from "./notationDecimale";

describe("texteNote", () => {
  it.each<[number | null, string]>([
    [null, ""],
    [15.5, "15,5"],
    [12, "12"],
    [0, "0"],
    [1e-7, "0,0000001"],
  ])("%s shows as %j", (valeur, attendu) => {
    expect(texteNote(valeur)).toBe(attendu);
  });
});

describe("lireNotationDecimale", () => {
  it.each<[string, number | null]>([
    ["12", 12],
    ["12.5", 12.5],
    [".5", 0.5],
    ["12.", 12],
    ["+3", 3],
    ["-2", -2],
    ["1e1", 10],
    ["1E-1", 0.1],
    ["12.5.1", null],
    ["1 2", null],
    ["abc", null],
    ["", null],
    [" 12", null],
    ["0x10", null],
    ["Infinity", null],
    ["1e999", null],
    ["\u22122", null],
    ["12,5", null],
    [".", null],
  ])("%j reads as %s", (texte, attendu) => {
    expect(lireNotationDecimale(texte)).toBe(attendu);
  });

  it("-0 reads as 0, not -0", () => {
    expect(Object.is(lireNotationDecimale("-0"), 0)).toBe(true);
    expect(Object.is(lireNotationDecimale("-0.0"), 0)).toBe(true);
  });
});

describe("lireSaisieDecimale", () => {
  it.each([
    ["4,5", { vide: false, valeur: 4.5 }],
    ["4.5", { vide: false, valeur: 4.5 }],
    [" 22,5 ", { vide: false, valeur: 22.5 }],
    [",5", { vide: false, valeur: 0.5 }],
    ["30", { vide: false, valeur: 30 }],
    ["", { vide: true }],
    ["   ", { vide: true }],
    ["4,5,1", { vide: false, valeur: null }],
    ["4,5.1", { vide: false, valeur: null }],
    ["4 5", { vide: false, valeur: null }],
    ["quatre", { vide: false, valeur: null }],
    ["0x10", { vide: false, valeur: null }],
    ["Infinity", { vide: false, valeur: null }],
    ["\u22124", { vide: false, valeur: null }],
  ])("%j", (texte, attendu) => expect(lireSaisieDecimale(texte)).toEqual(attendu));
});

describe("saisieEnFrancais", () => {
  it.each([
    ["12.5", "12,5"],
    ["12,5", "12,5"],
    [" 4.50 ", "4,5"],
    ["4,", "4"],
    [".5", "0,5"],
    ["30", "30"],
    ["-0", "0"],
    ["", ""],
    ["  ", "  "],
    ["4,5 h", "4,5 h"],
    ["12.5.1", "12.5.1"],
  ])("%j shows as %j", (texte, attendu) => expect(saisieEnFrancais(texte)).toBe(attendu));
});

describe("saisieIllisible", () => {
  it.each([
    ["4,5", false],
    ["4.5", false],
    ["", false],
    [" ", false],
    ["4,5 h", true],
    ["1/2", true],
    ["trente", true],
  ])("%j: %s", (texte, attendu) => expect(saisieIllisible(texte)).toBe(attendu));
});
