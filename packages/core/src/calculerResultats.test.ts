import { describe, expect, it } from "vitest";
import { calculerResultats, calculerResultatsParTranches } from "./calculerResultats";
import type { DonneesCours } from "./donneesCours";
import type { Etudiant, Evaluation, Evenement } from "./modeles";
import { lireParametres } from "./parametres";
import type { StatutPresence } from "./statutsPresence";

function etudiant(id: number): Etudiant {
  return {
    id,
    classeId: 1,
    numero: String(id).padStart(2, "0"),
    nom: `Nom${id}`,
    prenom: `Prenom${id}`,
    matricule: "",
    email: "",
    statut: "actif",
  };
}

function evaluation(id: number, coefficient: number, bareme: number): Evaluation {
  return { id, coursId: 1, libelle: `E${id}`, type: "devoir", coefficient, bareme };
}

function evenement(id: number, etudiantId: number, valeur: number): Evenement {
  return { id, coursId: 1, etudiantId, seanceId: null, valeur, motif: "", date: "2025-10-06" };
}

type Entree = Parameters<typeof calculerResultats>[0];

function cours(partiel: Partial<Entree>): Entree {
  return {
    etudiants: [],
    evaluations: [],
    notes: new Map(),
    presencesParEtudiant: new Map(),
    evenements: [],
    params: lireParametres(""),
    ...partiel,
  };
}

describe("calculerResultats", () => {
  // Ids chosen distinct across kinds so a swapped lookup shows.
  const e7 = etudiant(7);
  const e3 = etudiant(3);
  const evaluations = [evaluation(101, 2, 20), evaluation(102, 1, 10)];

  it("keeps the order of the participants and only them", () => {
    const r = calculerResultats(
      cours({
        etudiants: [e7, e3],
        evaluations,
        notes: new Map([
          [
            101,
            new Map([
              [7, 12],
              [3, 8],
              [99, 20],
            ]),
          ],
        ]),
        presencesParEtudiant: new Map<number, StatutPresence[]>([[99, ["present"]]]),
        evenements: [evenement(1, 99, 1)],
      }),
    );
    expect([...r.keys()]).toEqual([7, 3]);
  });

  it("gathers each student's marks, statuses and events", () => {
    const r = calculerResultats(
      cours({
        etudiants: [e7, e3],
        evaluations,
        notes: new Map([
          [
            101,
            new Map([
              [7, 12],
              [3, 16],
            ]),
          ],
          [102, new Map([[7, 8]])],
        ]),
        presencesParEtudiant: new Map<number, StatutPresence[]>([
          [7, ["present", "present", "absent", "retard"]],
          [3, ["absent"]],
        ]),
        evenements: [evenement(1, 7, 0.5), evenement(2, 3, -0.25), evenement(3, 7, 0.25)],
      }),
    );
    expect(r.get(7)).toMatchObject({
      moyenne: 40 / 3,
      notesManquantes: 0,
      taux: 2.5 / 4,
      bonusBrut: 0.75,
      nbEvenements: 2,
    });
    expect(r.get(3)).toMatchObject({
      moyenne: 16,
      coefTotal: 2,
      notesManquantes: 1,
      taux: 0,
      bonusBrut: -0.25,
      nbEvenements: 1,
    });
  });

  it("gives a student with no record the empty result", () => {
    const r = calculerResultats(cours({ etudiants: [e3], evaluations }));
    expect(r.get(3)).toMatchObject({
      moyenne: null,
      notesManquantes: 2,
      taux: null,
      bonusBrut: 0,
      ccFinal: 0,
      aRisque: false,
    });
  });

  it("follows the parameters it is given", () => {
    const base = cours({
      etudiants: [e3],
      evaluations: [evaluation(101, 1, 20)],
      notes: new Map([[101, new Map([[3, 10]])]]),
      presencesParEtudiant: new Map<number, StatutPresence[]>([[3, ["present", "justifie"]]]),
    });
    expect(calculerResultats(base).get(3)?.ccFinal).toBe(15);
    const sans = calculerResultats({ ...base, params: { ...base.params, justifieNeutralise: false, bareme: 10 } }).get(
      3,
    );
    expect(sans).toMatchObject({ moyenne: 5, taux: 0.5, pointsPresence: 2.5, ccFinal: 7.5, aRisque: true });
  });

  it("accepts a whole DonneesCours", () => {
    const donnees = {
      etudiants: [e3],
      evaluations: [],
      notes: new Map(),
      presencesParEtudiant: new Map(),
      evenements: [],
      params: lireParametres(""),
    } satisfies Partial<DonneesCours>;
    expect(calculerResultats(donnees).size).toBe(1);
  });
});

describe("calculerResultatsParTranches", () => {
  it("pauses after each part and ends with the results calculerResultats gives", () => {
    const donnees = {
      etudiants: [1, 2, 3, 4, 5].map(etudiant),
      evaluations: [evaluation(1, 1, 20)],
      notes: new Map([[1, new Map([[2, 12]])]]),
      presencesParEtudiant: new Map<number, StatutPresence[]>([[1, ["present"]]]),
      evenements: [evenement(1, 3, 0.5)],
      params: lireParametres("{}"),
    };
    const calcul = calculerResultatsParTranches(donnees, 2);
    const pas = [calcul.next(), calcul.next(), calcul.next()];
    expect(pas.map((p) => p.done)).toEqual([false, false, true]);
    expect(pas[2]!.value).toEqual(calculerResultats(donnees));
  });
});
