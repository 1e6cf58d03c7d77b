import { describe, expect, it } from "vitest";
import { arrondirHeures, dureeEnHeures, dureeEnMinutes, formaterHeures, heuresDecimales, totalHeures } from "./durees";

describe("dureeEnHeures", () => {
  it.each([
    ["08:00", "11:00", 3],
    ["08:30", "10:15", 1.75],
    ["11:00", "08:00", 0],
    ["08:00", "08:00", 0],
    ["08", "09:30", 1.5],
    ["", "", 0],
    ["8h00", "10:00", 0],
    ["08:00", "10h", 0],
    [" 8 : 05 ", "9:35", 1.5],
    ["08:00:59", "09:00:01", 1],
    ["0x08:00", "10:00", 0],
    ["1e1:00", "11:00", 0],
    ["08:00", "Infinity", 0],
    ["08:00", "09:20", 80 / 60],
  ])("%j to %j gives %s", (debut, fin, attendu) => {
    expect(dureeEnHeures(debut, fin)).toBe(attendu);
  });

  it("counts whole minutes", () => {
    expect(dureeEnMinutes("08:00", "08:00.6")).toBe(1);
    expect(dureeEnMinutes("08:00", "09:20")).toBe(80);
  });
});

describe("sums of hours", () => {
  it("stay exact when added as minutes", () => {
    // Adding the hours of fifteen 20-minute sessions as floats gives 4.999999999999999.
    const seances = Array.from({ length: 15 }, () => ({ heureDebut: "08:00", heureFin: "08:20" }));
    expect(totalHeures(seances)).toBe(5);
    // Nine 50-minute sessions: 7.499999999999999 as floats.
    expect(totalHeures(Array.from({ length: 9 }, () => ({ heureDebut: "10:10", heureFin: "11:00" })))).toBe(7.5);
    expect(totalHeures([{ heureDebut: "08:00", heureFin: "09:20" }])).toBe(1.33);
    expect(totalHeures([])).toBe(0);
  });

  it.each([
    [42.00000000000001, 42],
    [4.44e-16, 0],
    [-4.44e-16, 0],
    [3.49999999254942, 3.5],
    [2.0000000000000004, 2],
    [1.005, 1],
    [22.5, 22.5],
    [2.9999999925494194, 3],
    [-0.001, 0],
    [-1.25, -1.25],
  ])("arrondirHeures(%s) gives %s", (h, attendu) => {
    expect(Object.is(arrondirHeures(h), attendu)).toBe(true);
    expect(String(arrondirHeures(h))).not.toMatch(/e|0000/);
  });
});

describe("formaterHeures", () => {
  it.each([
    [3, "3 h"],
    [1.5, "1 h 30"],
    [2.0833, "2 h 05"],
    [0, "0 h"],
    [31.5, "31 h 30"],
    [0.25, "0 h 15"],
    [0.999, "1 h"],
    [42.00000000000001, "42 h"],
    [1 / 120, "0 h 01"],
    [1 / 121, "0 h"],
    [-1.5, "-1 h 30"],
    [-0.001, "0 h"],
    [Number.NaN, "\u2014"],
  ])("%s gives %j", (heures, attendu) => {
    const texte = formaterHeures(heures);
    expect(texte).toBe(attendu);
    expect(texte).not.toMatch(/[\u00A0\u202F]/);
  });
});

describe("heuresDecimales", () => {
  it.each([
    [30, "30"],
    [22.5, "22,5"],
    [62.5, "62,5"],
    [22.499999999999996, "22,5"],
    [0.1 + 0.2, "0,3"],
    [2.004, "2"],
    [-2.5, "-2,5"],
    [-0, "0"],
    [1e-7, "0"],
  ])("heuresDecimales(%s)", (heures, texte) => expect(heuresDecimales(heures)).toBe(texte));
});
