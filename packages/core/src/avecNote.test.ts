import { describe, expect, it } from "vitest";
import { assemblerDonneesCours } from "./assemblerDonneesCours";
import type { LecturesCours } from "./assemblerDonneesCours";
import { avecNote } from "./avecNote";
import { calculerResultats } from "./calculerResultats";
import type { Etudiant, Note } from "./modeles";

function etudiant(id: number): Etudiant {
  return {
    id,
    classeId: 1,
    numero: String(id),
    nom: `Nom${id}`,
    prenom: "P",
    matricule: "",
    email: "",
    statut: "actif",
  };
}

function lectures(notes: Note[]): LecturesCours {
  return {
    resume: { cours: { id: 1, parametresJson: "{}" } } as LecturesCours["resume"],
    inscriptions: [1, 2, 3].map((id) => ({
      etudiant: etudiant(id),
      inscrit: true,
      externe: false,
      classeLibelle: "L1",
    })),
    seances: [],
    chapitres: [],
    presences: [
      { seanceId: "s1", etudiantId: 1, statut: "present" },
      { seanceId: "s1", etudiantId: 2, statut: "absent" },
    ] as LecturesCours["presences"],
    evaluations: [
      { id: 10, coursId: 1, libelle: "DS", type: "DS", coefficient: 2, bareme: 20 },
      { id: 11, coursId: 1, libelle: "TP", type: "TP", coefficient: 1, bareme: 10 },
    ],
    notes,
    evenements: [{ id: 1, coursId: 1, etudiantId: 2, seanceId: null, valeur: 0.5, motif: "", date: "2025-10-06" }],
  };
}

const depart: Note[] = [
  { evaluationId: 10, etudiantId: 1, valeur: 12 },
  { evaluationId: 11, etudiantId: 2, valeur: 7 },
];

function calcule(notes: Note[]) {
  const donnees = assemblerDonneesCours(lectures(notes));
  return { donnees, resultats: calculerResultats(donnees) };
}

describe("avecNote", () => {
  it.each<[string, number, number, number | null, Note[]]>([
    ["a new mark", 10, 2, 15, [...depart, { evaluationId: 10, etudiantId: 2, valeur: 15 }]],
    ["a changed mark", 10, 1, 8.5, [{ evaluationId: 10, etudiantId: 1, valeur: 8.5 }, depart[1]!]],
    ["a removed mark", 11, 2, null, [depart[0]!]],
  ])("%s gives what a reload of the written marks gives", (_, evaluation, etudiantId, valeur, relues) => {
    const avant = calcule(depart);
    const apres = avecNote(avant, evaluation, etudiantId, valeur);
    const relu = calcule(relues);
    expect(apres.donnees.notes).toEqual(relu.donnees.notes);
    expect(apres.resultats).toEqual(relu.resultats);
  });

  it("keeps the other students' results and evaluations as they were", () => {
    const avant = calcule(depart);
    const apres = avecNote(avant, 10, 2, 15);
    expect(apres.resultats.get(1)).toBe(avant.resultats.get(1));
    expect(apres.resultats.get(3)).toBe(avant.resultats.get(3));
    expect(apres.resultats.get(2)).not.toBe(avant.resultats.get(2));
    expect(apres.donnees.notes.get(11)).toBe(avant.donnees.notes.get(11));
    expect(avant.donnees.notes.get(10)?.has(2)).toBe(false);
  });
});
