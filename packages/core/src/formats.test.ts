import { describe, expect, it } from "vitest";
import { heuresDecimales } from "./durees";
import { formaterCreditees, formaterNombre, formaterSigne, nombreFrancais } from "./formats";
import { texteNote } from "./notationDecimale";

const espacesInsecables = /[\u00A0\u202F]/;

// Every number a teacher reads, whatever screen or document shows it.
describe("a number as the teacher reads it", () => {
  it.each<[string, string, string]>([
    [
      "hours spread over the plan",
      `${heuresDecimales(0)} h réparties sur ${heuresDecimales(62.5)} h`,
      "0 h réparties sur 62,5 h",
    ],
    ["the plan's overrun", `${heuresDecimales(32.5 - 30)} h`, "2,5 h"],
    ["a sum of hours", `${heuresDecimales(0.1 + 0.2)} h`, "0,3 h"],
    ["attendance points", `${nombreFrancais(5.5)} points sur ${nombreFrancais(20)}`, "5,5 points sur 20"],
    ["coefficient", `coef ${nombreFrancais(1.5)}`, "coef 1,5"],
    ["a mean", formaterNombre(13.333333), "13,33"],
    ["a status's share", `${formaterNombre(12.5, 1)} %`, "12,5 %"],
    ["bonus", formaterSigne(-0.25), "\u22120,25"],
    ["a mark's field", texteNote(15.5), "15,5"],
  ])("%s: %j", (_cas, texte, attendu) => {
    expect(texte).toBe(attendu);
    expect(texte).not.toMatch(/\d\.\d/);
    expect(texte).not.toMatch(espacesInsecables);
  });
});

describe("nombreFrancais", () => {
  it.each<[number, string]>([
    [1.5, "1,5"],
    [2, "2"],
    [0.25, "0,25"],
    [22.5, "22,5"],
    [20, "20"],
    [-2.5, "-2,5"],
    [-0, "0"],
    [0.1 + 0.2, "0,30000000000000004"],
    [1e-7, "0,0000001"],
    [1.25e-7, "0,000000125"],
    [-3.5e-9, "-0,0000000035"],
    [1e21, "1000000000000000000000"],
    [1.5e22, "15000000000000000000000"],
    // The literal is rounded to the nearest double on purpose: that double is written.
    // eslint-disable-next-line no-loss-of-precision
    [123456789012345678901234, "123456789012345690000000"],
  ])("%s is written %j", (n, attendu) => {
    const texte = nombreFrancais(n);
    expect(texte).toBe(attendu);
    expect(texte).not.toContain(".");
    expect(texte).not.toContain("e");
    expect(texte).not.toContain("\u2212");
    expect(texte).not.toMatch(espacesInsecables);
  });
});

describe("formaterNombre", () => {
  it.each<[number, number | undefined, string]>([
    [13.333333, undefined, "13,33"],
    [12, 1, "12,0"],
    [-3.456, undefined, "-3,46"],
    [2.675, 2, "2,67"],
    [1.005, 2, "1,00"],
    [0.125, 2, "0,13"],
    [-0.125, 2, "-0,13"],
    [-0.001, 2, "-0,00"],
    [-0, 2, "0,00"],
    [0, 2, "0,00"],
    [1023.5, 2, "1023,50"],
    [1234567.891, 1, "1234567,9"],
    [2.5, 0, "3"],
    [-2.5, 0, "-3"],
    [19.999, 2, "20,00"],
    [1e-7, 2, "0,00"],
    [1e21, 2, "1000000000000000000000,00"],
    [-1e21, 0, "-1000000000000000000000"],
  ])("%s with %s decimals gives %j", (n, decimales, attendu) => {
    const texte = decimales === undefined ? formaterNombre(n) : formaterNombre(n, decimales);
    expect(texte).toBe(attendu);
    expect(texte).not.toMatch(espacesInsecables);
    expect(texte).not.toContain("\u2212");
  });
});

describe("formaterSigne", () => {
  it.each<[number, number | undefined, string]>([
    [0, undefined, "\u2014"],
    [-0, undefined, "\u2014"],
    [0.25, undefined, "+0,25"],
    [0.5, undefined, "+0,50"],
    [-0.25, undefined, "\u22120,25"],
    [-1.5, 1, "\u22121,5"],
    [0.001, 2, "+0,00"],
    [-0.001, 2, "\u22120,00"],
    [1.5, 0, "+2"],
  ])("%s with %s decimals gives %j", (n, decimales, attendu) => {
    const texte = decimales === undefined ? formaterSigne(n) : formaterSigne(n, decimales);
    expect(texte).toBe(attendu);
    expect(texte).not.toMatch(espacesInsecables);
    expect(texte).not.toContain("-");
  });
});

describe("formaterCreditees", () => {
  it.each<[number, string]>([
    [2.25, "2,25"],
    [2.75, "2,75"],
    [8.5, "8,5"],
    [8, "8,0"],
    [0, "0,0"],
    [0.25, "0,25"],
    [10.5, "10,5"],
    [39.75, "39,75"],
    [2.675, "2,67"],
    [1.999, "2,0"],
  ])("%s credited sessions are written %j", (n, attendu) => {
    const texte = formaterCreditees(n);
    expect(texte).toBe(attendu);
    expect(texte).not.toMatch(espacesInsecables);
  });
});
