import { describe, expect, it } from "vitest";
import { formaterCreditees, formaterNombre, formaterSigne } from "./formats";

const espacesInsecables = /[\u00A0\u202F]/;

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
  ])("%s séances créditées s'écrivent %j", (n, attendu) => {
    const texte = formaterCreditees(n);
    expect(texte).toBe(attendu);
    expect(texte).not.toMatch(espacesInsecables);
  });
});
