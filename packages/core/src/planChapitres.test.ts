import { describe, expect, it } from "vitest";
import {
  chapitresSaisis,
  depassementPlan,
  heuresLues,
  ligneVide,
  lignesDepuisChapitres,
  planIllisible,
  totalPlan,
} from "./planChapitres";
import type { LigneChapitre } from "./planChapitres";

const ligne = (cle: number, titre: string, heures: string, id: number | null = null): LigneChapitre => ({
  cle,
  id,
  titre,
  heures,
});

describe("planChapitres", () => {
  it("les lignes d'ouverture : clés 1…n, heures vides pour 0", () => {
    expect(
      lignesDepuisChapitres([
        { id: 7, coursId: 1, titre: "Intro", heuresPrevues: 4.5, ordre: 1 },
        { id: 3, coursId: 1, titre: "TCP", heuresPrevues: 0, ordre: 2 },
      ]),
    ).toEqual([ligne(1, "Intro", "4,5", 7), ligne(2, "TCP", "", 3)]);
  });

  it("une ligne ajoutée est vide et sans chapitre", () => expect(ligneVide(4)).toEqual(ligne(4, "", "")));

  it.each<[string, number]>([
    ["", 0],
    ["  ", 0],
    ["12", 12],
    ["1,5", 1.5],
    ["2.25", 2.25],
    [" 12,5 ", 12.5],
    ["abc", 0],
    ["4h30", 0],
    ["0x10", 0],
  ])("%j heures valent %s", (texte, attendu) => {
    expect(heuresLues(texte)).toBe(attendu);
  });

  it.each<[string, string[], number]>([
    ["sans titre comptées, arrondi au centième", ["0.1", "0.2", "x"], 0.3],
    ["virgules et points mêlés", ["12,5", "10.25", ""], 22.75],
    ["plan vide", [], 0],
  ])("total : %s", (_cas, heures, attendu) => {
    expect(totalPlan(heures.map((h, i) => ligne(i + 1, i === 1 ? "" : "T", h)))).toBe(attendu);
  });

  it.each<[number, number, number]>([
    [32.1, 30, 2.1],
    [32, 30, 2],
    [30, 30, 0],
    [22.5, 62.5, -40],
  ])("total %s pour %s h : dépassement %s", (total, volume, attendu) => {
    expect(depassementPlan(total, volume)).toBe(attendu);
  });

  it.each<[string[], number, number]>([
    [["16", "16"], 30, 2],
    [["15", "15"], 30, 0],
    [["1.5"], 0, 1.5],
    [["12,5", "12"], 22.5, 2],
  ])("plan %j pour %s h : dépassement %s", (heures, volume, attendu) => {
    expect(depassementPlan(totalPlan(heures.map((h, i) => ligne(i, "", h))), volume)).toBe(attendu);
  });

  it.each<[string[], boolean]>([
    [["", "4,5", "2.5"], false],
    [["4", "4h30"], true],
    [[], false],
  ])("heures %j illisibles : %s", (heures, attendu) => {
    expect(planIllisible(heures.map((h, i) => ligne(i, "T", h)))).toBe(attendu);
  });

  it("seules les lignes titrées partent, titres rognés, dans l'ordre de l'éditeur", () => {
    expect(chapitresSaisis([ligne(4, "  Routage ", "6", 9), ligne(1, "   ", "3", 2), ligne(5, "Bilan", "")])).toEqual([
      { id: 9, titre: "Routage", heuresPrevues: 6 },
      { id: null, titre: "Bilan", heuresPrevues: 0 },
    ]);
  });
});
