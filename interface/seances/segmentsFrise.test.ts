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
  ] as const)("%s %s donne %s", (statut, methode, etat) => {
    expect(etatSegment({ statut, methode })).toBe(etat);
  });
});

describe("segmentsFrise", () => {
  it("une séance par segment, dans l'ordre, numérotée et datée", () => {
    const a = seance("08:00", "10:00", "complete");
    const b = { ...seance("08:00", "10:00", "prevue"), date: "2025-10-13" };
    expect(segmentsFrise([a, b], 4)).toEqual([
      { id: a.id, etat: "tenue", libelle: "Séance 1, 6 oct." },
      { id: b.id, etat: "vide", libelle: "Séance 2, 13 oct." },
    ]);
  });

  it.each([
    ["aucune séance, 30 h : dix estimations de 3 h", [], 30, 10],
    ["aucune séance, 200 h : plafonné à 40", [], 200, 40],
    ["aucune séance, 0 h : aucune", [], 0, 0],
    [
      "2 h, 3 h et 4 h sur 30 h : 21 h restent, durée type 3 h",
      [
        ["08:00", "10:00"],
        ["08:00", "11:00"],
        ["08:00", "12:00"],
      ],
      30,
      7,
    ],
    [
      "2 h et 4 h : la durée type est la plus haute des deux du milieu",
      [
        ["08:00", "10:00"],
        ["08:00", "12:00"],
      ],
      30,
      6,
    ],
    [
      "une séance sans durée ne compte ni dans les heures ni dans la durée type",
      [
        ["08:00", "10:00"],
        ["11:00", "08:00"],
      ],
      10,
      4,
    ],
    ["un volume déjà dépassé : aucune", [["08:00", "12:00"]], 2, 0],
    ["un reste non entier arrondit vers le haut", [["08:00", "10:00"]], 5, 2],
    [
      "dix séances de 6 minutes font une heure, pas 0,999… h",
      Array.from({ length: 10 }, () => ["08:00", "08:06"] as const),
      1,
      0,
    ],
  ] as const)("%s", (_cas, durees, volume, attendu) => {
    const seances = durees.map(([d, f]) => seance(d, f));
    expect(estimations(seances, volume)).toBe(attendu);
    expect(segmentsFrise(seances, volume)).toHaveLength(seances.length + attendu);
  });

  it("les séances prévues réduisent les estimations", () => {
    const tenue = seance("08:00", "11:00", "complete");
    const prevue = seance("08:00", "11:00", "prevue");
    expect(estimations([tenue], 12)).toBe(3);
    expect(estimations([tenue, prevue], 12)).toBe(2);
  });

  it("les estimations sont vides, sans id, avec leur libellé", () => {
    expect(segmentsFrise([], 3)).toEqual([{ id: null, etat: "vide", libelle: "Séance à venir (estimation)" }]);
  });
});
