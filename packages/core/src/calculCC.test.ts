import { describe, expect, it } from "vitest";
import { arrondirAuQuart, calculerCC } from "./calculCC";
import type { DonneesCC, ResultatCC } from "./calculCC";
import { lireParametres } from "./parametres";
import type { ParametresCours } from "./parametres";
import type { StatutPresence } from "./statutsPresence";

function statuts(compte: Partial<Record<StatutPresence, number>>): StatutPresence[] {
  return (Object.entries(compte) as [StatutPresence, number][]).flatMap(([s, n]) => Array<StatutPresence>(n).fill(s));
}

type Entree = Partial<Omit<DonneesCC, "params">> & { params?: Partial<ParametresCours> };

function donnees(partiel: Entree): DonneesCC {
  return {
    presences: partiel.presences ?? [],
    evaluations: partiel.evaluations ?? [],
    notes: partiel.notes ?? {},
    evenements: partiel.evenements ?? [],
    params: { ...lireParametres(""), ...partiel.params },
  };
}

describe("arrondirAuQuart", () => {
  it.each([
    [3.125, 3.25],
    [3.1, 3],
    [4.375, 4.5],
    [3.37, 3.25],
    [3.38, 3.5],
    [0, 0],
    [5, 5],
    [-0.125, 0],
    [-0.375, -0.25],
    [13.333333333333334 / 4, 3.25],
  ])("%s gives %s", (x, attendu) => {
    expect(arrondirAuQuart(x)).toBe(attendu);
  });
});

describe("calculerCC", () => {
  it("gives the worked example, fields in order", () => {
    const resultat = calculerCC(
      donnees({
        evaluations: [
          { id: 11, coefficient: 2, bareme: 20 },
          { id: 12, coefficient: 1, bareme: 10 },
          { id: 13, coefficient: 1, bareme: 20 },
        ],
        notes: { "11": 12, "12": 8 },
        presences: [...statuts({ present: 7, retard: 2, absent: 1, justifie: 1 })],
        evenements: [0.25, 0.5, -0.25, 0.5, 0.5, 0.5],
      }),
    );
    const attendu: ResultatCC = {
      moyenne: 40 / 3,
      coefTotal: 3,
      notesManquantes: 1,
      taux: 0.8,
      creditees: 8,
      comptabilisees: 10,
      pointsPresence: 4,
      bonusBrut: 2,
      bonusNet: 1.5,
      nbEvenements: 6,
      ccFinal: 40 / 3 + 4 + 1.5,
      aRisque: false,
    };
    expect(resultat).toEqual(attendu);
    expect(Object.keys(resultat)).toEqual(Object.keys(attendu));
  });

  describe("marks", () => {
    const trois = [
      { id: 1, coefficient: 1, bareme: 20 },
      { id: 2, coefficient: 3, bareme: 20 },
      { id: 3, coefficient: 1, bareme: 20 },
    ];
    it.each<[string, Entree, Partial<ResultatCC>]>([
      ["no evaluation", {}, { moyenne: null, coefTotal: 0, notesManquantes: 0 }],
      [
        "marks in two of three",
        { evaluations: trois, notes: { "1": 10, "3": 14 } },
        { moyenne: 12, coefTotal: 2, notesManquantes: 1 },
      ],
      [
        "a mark of 0 counts",
        { evaluations: trois, notes: { "1": 10, "2": 0, "3": 14 } },
        { moyenne: 24 / 5, coefTotal: 5, notesManquantes: 0 },
      ],
      [
        "null is no mark",
        { evaluations: trois, notes: { "1": 10, "2": null, "3": 14 } },
        { moyenne: 12, coefTotal: 2, notesManquantes: 1 },
      ],
      [
        "weights apply",
        { evaluations: trois, notes: { "1": 8, "2": 16 } },
        { moyenne: 14, coefTotal: 4, notesManquantes: 1 },
      ],
      [
        "marks only at coefficient 0",
        {
          evaluations: [
            { id: 1, coefficient: 0, bareme: 20 },
            { id: 2, coefficient: 1, bareme: 20 },
          ],
          notes: { "1": 18 },
        },
        { moyenne: null, coefTotal: 0, notesManquantes: 1 },
      ],
      [
        "15 out of 100 is 3 out of 20",
        { evaluations: [{ id: 7, coefficient: 1, bareme: 100 }], notes: { "7": 15 } },
        { moyenne: 3 },
      ],
      [
        "not capped above the scale",
        { evaluations: [{ id: 7, coefficient: 1, bareme: 10 }], notes: { "7": 12 } },
        { moyenne: 24 },
      ],
      [
        "evaluation scale 0 counts the mark as 0",
        {
          evaluations: [
            { id: 1, coefficient: 1, bareme: 0 },
            { id: 2, coefficient: 1, bareme: 20 },
          ],
          notes: { "1": 5, "2": 10 },
        },
        { moyenne: 5, coefTotal: 2 },
      ],
      [
        "negative coefficients summing to 0 or less",
        { evaluations: [{ id: 1, coefficient: -1, bareme: 20 }], notes: { "1": 10 } },
        { moyenne: null, coefTotal: -1 },
      ],
      [
        "the key is the id as text",
        { evaluations: [{ id: 2, coefficient: 1, bareme: 20 }], notes: { "1": 10 } },
        { moyenne: null, notesManquantes: 1 },
      ],
    ])("%s", (_cas, entree, attendu) => {
      expect(calculerCC(donnees(entree))).toMatchObject(attendu);
    });

    it("brings marks to a course scale of 10", () => {
      const r = calculerCC(
        donnees({ evaluations: [{ id: 1, coefficient: 1, bareme: 20 }], notes: { "1": 15 }, params: { bareme: 10 } }),
      );
      expect(r.moyenne).toBe(7.5);
    });
  });

  describe("attendance", () => {
    it.each<[string, StatutPresence[], Partial<ParametresCours>, Partial<ResultatCC>]>([
      ["no status", [], {}, { taux: null, creditees: 0, comptabilisees: 0, pointsPresence: 0, aRisque: false }],
      [
        "only excused, neutralised",
        statuts({ justifie: 3 }),
        {},
        { taux: null, comptabilisees: 0, pointsPresence: 0, aRisque: false },
      ],
      [
        "only excused, not neutralised",
        statuts({ justifie: 3 }),
        { justifieNeutralise: false },
        { taux: 0, comptabilisees: 3, pointsPresence: 0, aRisque: true },
      ],
      [
        "two thirds: 3.333 points round to 3.25",
        statuts({ present: 2, absent: 1 }),
        {},
        { taux: 2 / 3, pointsPresence: 3.25 },
      ],
      ["full attendance", statuts({ present: 4 }), {}, { taux: 1, pointsPresence: 5 }],
      [
        "late arrival credits half",
        statuts({ present: 1, retard: 1 }),
        {},
        { creditees: 1.5, taux: 0.75, pointsPresence: 3.75 },
      ],
      [
        "late credit 0",
        statuts({ present: 1, retard: 1 }),
        { retardCredit: 0 },
        { creditees: 1, taux: 0.5, pointsPresence: 2.5 },
      ],
      [
        "late credit above 1 is not capped",
        statuts({ retard: 2 }),
        { retardCredit: 1.5 },
        { taux: 1.5, pointsPresence: 7.5 },
      ],
      [
        "exact half of a quarter goes up",
        statuts({ present: 5, absent: 3 }),
        { presenceMax: 1 },
        { taux: 0.625, pointsPresence: 0.75 },
      ],
      [
        "below the half of a quarter goes down",
        statuts({ present: 3, absent: 5 }),
        { presenceMax: 1.6 },
        { taux: 0.375, pointsPresence: 0.5 },
      ],
      ["rate equal to threshold is not at risk", statuts({ present: 7, absent: 3 }), {}, { taux: 0.7, aRisque: false }],
      ["rate just below threshold is at risk", statuts({ present: 69, absent: 31 }), {}, { taux: 0.69, aRisque: true }],
      [
        "excused neutralised leaves the count",
        statuts({ present: 6, justifie: 4 }),
        {},
        { comptabilisees: 6, taux: 1 },
      ],
      [
        "excused not neutralised counts without credit",
        statuts({ present: 6, justifie: 4 }),
        { justifieNeutralise: false },
        { comptabilisees: 10, taux: 0.6, aRisque: true },
      ],
    ])("%s", (_cas, presences, params, attendu) => {
      expect(calculerCC(donnees({ presences, params }))).toMatchObject(attendu);
    });
  });

  describe("bonus and final mark", () => {
    const une = [{ id: 1, coefficient: 1, bareme: 20 }];
    it.each<[string, Entree, Partial<ResultatCC>]>([
      ["malus bounded below", { evenements: [-1, -1, -0.5] }, { bonusBrut: -2.5, bonusNet: -1.5, nbEvenements: 3 }],
      ["bonus bounded above", { evenements: [1, 1] }, { bonusBrut: 2, bonusNet: 1.5 }],
      ["bonus inside the bounds", { evenements: [0.5, -0.25] }, { bonusBrut: 0.25, bonusNet: 0.25 }],
      ["bound of 0 removes any bonus", { evenements: [1], params: { bonusNetMax: 0 } }, { bonusNet: 0 }],
      [
        "no mark: attendance points and bonus",
        { presences: statuts({ present: 1 }), evenements: [0.5] },
        { moyenne: null, ccFinal: 5.5 },
      ],
      ["bounded to the scale", { evaluations: une, notes: { "1": 19.5 }, presences: ["present"] }, { ccFinal: 20 }],
      [
        "bounded at 0",
        { evaluations: une, notes: { "1": 0 }, evenements: [-1] },
        { moyenne: 0, pointsPresence: 0, bonusNet: -1, ccFinal: 0 },
      ],
      [
        "bounded to a scale of 10",
        { evaluations: une, notes: { "1": 18 }, presences: ["present"], params: { bareme: 10 } },
        { moyenne: 9, ccFinal: 10 },
      ],
      ["not rounded", { evaluations: une, notes: { "1": 13.37 } }, { ccFinal: 13.37 }],
    ])("%s", (_cas, entree, attendu) => {
      expect(calculerCC(donnees(entree))).toMatchObject(attendu);
    });
  });
});
