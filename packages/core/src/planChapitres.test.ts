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

const ligne = (titre: string, heures: string, id: number | null = null): LigneChapitre => ({
  id,
  titre,
  heures,
});

describe("planChapitres", () => {
  it("the opening rows: in order, empty hours for 0", () => {
    expect(
      lignesDepuisChapitres([
        { id: 7, coursId: 1, titre: "Intro", heuresPrevues: 4.5, ordre: 1 },
        { id: 3, coursId: 1, titre: "TCP", heuresPrevues: 0, ordre: 2 },
      ]),
    ).toEqual([ligne("Intro", "4,5", 7), ligne("TCP", "", 3)]);
  });

  it("an added row is empty and has no chapter", () => expect(ligneVide).toEqual(ligne("", "")));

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
  ])("hours %j read as %s", (texte, attendu) => {
    expect(heuresLues(texte)).toBe(attendu);
  });

  it.each<[string, string[], number]>([
    ["untitled rows counted, rounded to the hundredth", ["0.1", "0.2", "x"], 0.3],
    ["commas and points mixed", ["12,5", "10.25", ""], 22.75],
    ["an empty plan", [], 0],
  ])("total: %s", (_cas, heures, attendu) => {
    expect(totalPlan(heures.map((h, i) => ligne(i === 1 ? "" : "T", h)))).toBe(attendu);
  });

  it.each<[number, number, number]>([
    [32.1, 30, 2.1],
    [32, 30, 2],
    [30, 30, 0],
    [22.5, 62.5, -40],
  ])("total %s for %s h: overrun %s", (total, volume, attendu) => {
    expect(depassementPlan(total, volume)).toBe(attendu);
  });

  it.each<[string[], number, number]>([
    [["16", "16"], 30, 2],
    [["15", "15"], 30, 0],
    [["1.5"], 0, 1.5],
    [["12,5", "12"], 22.5, 2],
  ])("plan %j for %s h: overrun %s", (heures, volume, attendu) => {
    expect(depassementPlan(totalPlan(heures.map((h) => ligne("", h))), volume)).toBe(attendu);
  });

  it.each<[string[], boolean]>([
    [["", "4,5", "2.5"], false],
    [["4", "4h30"], true],
    [[], false],
  ])("hours %j unreadable: %s", (heures, attendu) => {
    expect(planIllisible(heures.map((h) => ligne("T", h)))).toBe(attendu);
  });

  it("only titled rows go out, titles trimmed, in the editor's order", () => {
    expect(chapitresSaisis([ligne("  Routage ", "6", 9), ligne("   ", "3", 2), ligne("Bilan", "")])).toEqual([
      { id: 9, titre: "Routage", heuresPrevues: 6 },
      { id: null, titre: "Bilan", heuresPrevues: 0 },
    ]);
  });
});
