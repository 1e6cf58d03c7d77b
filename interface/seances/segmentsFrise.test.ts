import { describe, expect, it } from "vitest";
import type { Seance, StatutSeance } from "@velmor/core/modeles";
import { etatSegment, segmentsFrise } from "./segmentsFrise";

let compteur = 0;
function seance(heureDebut: string, heureFin: string, statut: StatutSeance = "complete", methode = "CM"): Seance {
  compteur += 1;
  return {
    id: `s${compteur}`,
    coursId: 1,
    date: "2025-10-06",
    heureDebut,
    heureFin,
    chapitreId: null,
    methode,
    contenu: "",
    objectifs: "",
    supports: "",
    travailDonne: "",
    echeance: null,
    observations: "",
    statut,
    origine: "desktop",
  };
}

const estimations = (seances: Seance[], volume: number) =>
  segmentsFrise(seances, volume).filter((s) => s.id === null).length;

describe("etatSegment", () => {
  it.each([
    ["prevue", "Evaluation", "vide"],
    ["prevue", "TD", "vide"],
    ["brouillon", "Evaluation", "eval"],
    ["complete", "Evaluation", "eval"],
    ["brouillon", "TP", "brouillon"],
    ["complete", "CM", "tenue"],
  ] as const)("%s %s gives %s", (statut, methode, etat) => {
    expect(etatSegment({ statut, methode })).toBe(etat);
  });
});

describe("segmentsFrise", () => {
  it("one segment per session, in order, numbered and dated", () => {
    const a = seance("08:00", "10:00", "complete");
    const b = { ...seance("08:00", "10:00", "prevue"), date: "2025-10-13" };
    expect(segmentsFrise([a, b], 4)).toEqual([
      { id: a.id, etat: "tenue", libelle: "Séance 1, 6 oct." },
      { id: b.id, etat: "vide", libelle: "Séance 2, 13 oct." },
    ]);
  });

  it.each([
    ["no session, 30 h: ten estimates of 3 h", [], 30, 10],
    ["no session, 200 h: capped at 40", [], 200, 40],
    ["no session, 0 h: none", [], 0, 0],
    [
      "2 h, 3 h and 4 h out of 30 h: 21 h remain, typical length 3 h",
      [
        ["08:00", "10:00"],
        ["08:00", "11:00"],
        ["08:00", "12:00"],
      ],
      30,
      7,
    ],
    [
      "2 h and 4 h: the typical length is the higher of the two middle ones",
      [
        ["08:00", "10:00"],
        ["08:00", "12:00"],
      ],
      30,
      6,
    ],
    [
      "a session without a length counts neither in the hours nor in the typical length",
      [
        ["08:00", "10:00"],
        ["11:00", "08:00"],
      ],
      10,
      4,
    ],
    ["a volume already exceeded: none", [["08:00", "12:00"]], 2, 0],
    ["a remainder that is not whole rounds up", [["08:00", "10:00"]], 5, 2],
    [
      "ten 6-minute sessions make one hour, not 0,999… h",
      Array.from({ length: 10 }, () => ["08:00", "08:06"] as const),
      1,
      0,
    ],
  ] as const)("%s", (_cas, durees, volume, attendu) => {
    const seances = durees.map(([d, f]) => seance(d, f));
    expect(estimations(seances, volume)).toBe(attendu);
    expect(segmentsFrise(seances, volume)).toHaveLength(seances.length + attendu);
  });

  it("planned sessions reduce the estimates", () => {
    const tenue = seance("08:00", "11:00", "complete");
    const prevue = seance("08:00", "11:00", "prevue");
    expect(estimations([tenue], 12)).toBe(3);
    expect(estimations([tenue, prevue], 12)).toBe(2);
  });

  it("estimates are empty, without an id, with their label", () => {
    expect(segmentsFrise([], 3)).toEqual([{ id: null, etat: "vide", libelle: "Séance à venir (estimation)" }]);
  });
});
