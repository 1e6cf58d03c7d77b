import { describe, expect, it } from "vitest";
import { lireNotationDecimale, lireSaisieDecimale, nombreFrancais, nombreSimple, saisieIllisible, texteNote } from "./notationDecimale";

describe("nombreSimple", () => {
  it.each<[number, string]>([
    [30, "30"],
    [22.5, "22.5"],
    [-0, "0"],
    [0.1 + 0.2, "0.30000000000000004"],
    [1e-7, "0.0000001"],
    [1.25e-7, "0.000000125"],
    [-3.5e-9, "-0.0000000035"],
    [1e21, "1000000000000000000000"],
    [1.5e22, "15000000000000000000000"],
    [123456789012345678901234, "123456789012345690000000"],
  ])("%s s'écrit %j", (n, attendu) => {
    expect(nombreSimple(n)).toBe(attendu);
  });
});

describe("nombreFrancais", () => {
  it.each<[number, string]>([
    [1.5, "1,5"],
    [2, "2"],
    [0.25, "0,25"],
    [3.5, "3,5"],
    [20, "20"],
    [-0, "0"],
    [0.1 + 0.2, "0,30000000000000004"],
    [1e-7, "0,0000001"],
    [1e21, "1000000000000000000000"],
  ])("%s s'écrit %j", (n, attendu) => {
    const texte = nombreFrancais(n);
    expect(texte).toBe(attendu);
    expect(texte).not.toContain(".");
    expect(texte).not.toMatch(/[\u00A0\u202F]/);
  });
});

describe("texteNote", () => {
  it.each<[number | null, string]>([
    [null, ""],
    [15.5, "15,5"],
    [12, "12"],
    [0, "0"],
    [1e-7, "0,0000001"],
  ])("%s s'affiche %j", (valeur, attendu) => {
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
  ])("%j se lit %s", (texte, attendu) => {
    expect(lireNotationDecimale(texte)).toBe(attendu);
  });

  it("-0 se lit 0, pas -0", () => {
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

describe("saisieIllisible", () => {
  it.each([
    ["4,5", false],
    ["4.5", false],
    ["", false],
    [" ", false],
    ["4,5 h", true],
    ["1/2", true],
    ["trente", true],
  ])("%j : %s", (texte, attendu) => expect(saisieIllisible(texte)).toBe(attendu));
});
