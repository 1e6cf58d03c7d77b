import { describe, expect, it } from "vitest";
import { depassementPlan, heuresLues, lignesDepuisChapitres, totalPlan, valeursPlan } from "./lignesPlan";
import type { LignePlan } from "./lignesPlan";

const ligne = (cle: number, titre: string, heures: string, id: number | null = null): LignePlan => ({ cle, id, titre, heures });

describe("lignesPlan", () => {
  it("les lignes d'ouverture : clés 1…n, heures vides pour 0", () => {
    expect(
      lignesDepuisChapitres([
        { id: 7, coursId: 1, titre: "Intro", heuresPrevues: 4.5, ordre: 1 },
        { id: 3, coursId: 1, titre: "TCP", heuresPrevues: 0, ordre: 2 },
      ]),
    ).toEqual([ligne(1, "Intro", "4,5", 7), ligne(2, "TCP", "", 3)]);
  });

  it.each<[string, number]>([
    ["", 0],
    ["  ", 0],
    ["12", 12],
    ["1,5", 1.5],
    ["2.25", 2.25],
    ["abc", 0],
    ["0x10", 0],
  ])("%j heures valent %s", (texte, attendu) => {
    expect(heuresLues(texte)).toBe(attendu);
  });

  it("le total compte les lignes sans titre et s'arrondit au centième", () => {
    expect(totalPlan([ligne(1, "A", "0.1"), ligne(2, "", "0.2"), ligne(3, "C", "x")])).toBe(0.3);
    expect(depassementPlan(32.1, 30)).toBe(2.1);
  });

  it("seules les lignes titrées partent, titres rognés, dans l'ordre de l'éditeur", () => {
    expect(valeursPlan([ligne(4, "  Routage ", "6", 9), ligne(1, "   ", "3", 2), ligne(5, "Bilan", "")])).toEqual([
      { id: 9, titre: "Routage", heuresPrevues: 6 },
      { id: null, titre: "Bilan", heuresPrevues: 0 },
    ]);
  });
});
