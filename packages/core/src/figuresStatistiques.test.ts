import { describe, expect, it } from "vitest";
import { assemblerDonneesCours } from "./assemblerDonneesCours";
import type { LecturesCours } from "./assemblerDonneesCours";
import { calculerResultats } from "./calculerResultats";
import { figuresStatistiques } from "./figuresStatistiques";
import type { LigneInscription, Note, Presence, Seance, StatutEtudiant, StatutSeance } from "./modeles";
import type { StatutPresence } from "./statutsPresence";
import { seanceFictive } from "./seanceFictive";

function ligne(id: number, statut: StatutEtudiant = "actif"): LigneInscription {
  return {
    etudiant: {
      id,
      classeId: 4,
      numero: String(id).padStart(2, "0"),
      nom: `Nom${id}`,
      prenom: `P${id}`,
      matricule: "",
      email: "",
      statut,
    },
    inscrit: true,
    externe: false,
    classeLibelle: "L2",
  };
}

function seance(id: string, date: string, statut: StatutSeance = "complete"): Seance {
  return seanceFictive(id, { date, statut });
}

const p = (seanceId: string, etudiantId: number, statut: StatutPresence): Presence => ({
  seanceId,
  etudiantId,
  statut,
});
const note = (etudiantId: number, valeur: number, evaluationId = 1): Note => ({ evaluationId, etudiantId, valeur });

function figures(partiel: Partial<LecturesCours>, parametres: object = {}) {
  const donnees = assemblerDonneesCours({
    resume: {
      cours: {
        id: 9,
        classeId: 4,
        matiere: "Réseaux",
        semestre: "S1",
        volumeHorairePrevu: 30,
        parametresJson: JSON.stringify(parametres),
        archive: false,
      },
      classeLibelle: "L2",
      etablissementId: 2,
      etablissementNom: "IUT",
      nbInscrits: 0,
    },
    inscriptions: [],
    seances: [],
    chapitres: [],
    presences: [],
    evaluations: [{ id: 1, coursId: 9, libelle: "DS1", type: "DS", coefficient: 1, bareme: 20 }],
    notes: [],
    evenements: [],
    ...partiel,
  });
  return figuresStatistiques(donnees, calculerResultats(donnees));
}

describe("figuresStatistiques", () => {
  it("with nobody graded: no final mark, empty bins, no scatter points", () => {
    const f = figures({
      inscriptions: [ligne(1), ligne(2)],
      seances: [seance("s1", "2025-10-01")],
      presences: [p("s1", 1, "present")],
    });
    expect([f.n, f.moyenne, f.mediane, f.r, f.pointsNuage]).toEqual([0, null, null, null, []]);
    expect(f.classes).toHaveLength(10);
    expect(f.classes.every((c) => c.effectif === 0)).toBe(true);
  });

  it("the final marks of the graded students only; 20 falls in 18–20; on a scale of 10, five bins", () => {
    const f = figures({ inscriptions: [ligne(1), ligne(2), ligne(3)], notes: [note(1, 20), note(2, 9)] });
    expect([f.n, f.moyenne, f.mediane]).toEqual([2, 14.5, 14.5]);
    expect(f.classes.map((c) => `${c.de}–${c.a}:${c.effectif}`).filter((t) => !t.endsWith(":0"))).toEqual([
      "8–10:1",
      "18–20:1",
    ]);
    expect(figures({ inscriptions: [ligne(1)] }, { bareme: 10 }).classes.map((c) => c.a)).toEqual([2, 4, 6, 8, 10]);
  });

  it("the scatter: rate in percent, mean, name and risk; r is null under three points or with equal rates", () => {
    const seances = [seance("s1", "2025-10-01"), seance("s2", "2025-10-02")];
    const deux = figures({
      inscriptions: [ligne(1), ligne(2), ligne(3)],
      seances,
      presences: [
        p("s1", 1, "present"),
        p("s2", 1, "absent"),
        p("s1", 2, "present"),
        p("s2", 2, "present"),
        p("s1", 3, "absent"),
      ],
      notes: [note(1, 8), note(2, 16)],
    });
    expect(deux.pointsNuage).toEqual([
      { x: 50, y: 8, nom: "P1 Nom1", aRisque: true },
      { x: 100, y: 16, nom: "P2 Nom2", aRisque: false },
    ]);
    expect(deux.r).toBeNull();
    const egaux = figures({
      inscriptions: [ligne(1), ligne(2), ligne(3)],
      seances,
      presences: [1, 2, 3].flatMap((id) => [p("s1", id, "present"), p("s2", id, "retard")]),
      notes: [note(1, 8), note(2, 16), note(3, 11)],
    });
    expect(egaux.pointsNuage.map((pt) => pt.x)).toEqual([75, 75, 75]);
    expect(egaux.r).toBeNull();
  });

  it("the attendance per held session, null without marks or with only neutralised excused absences", () => {
    const f = figures({
      inscriptions: [ligne(1), ligne(2, "abandon")],
      seances: [
        seance("s1", "2025-10-01"),
        seance("s2", "2025-10-02"),
        seance("s3", "2025-10-03", "prevue"),
        seance("s4", "2025-10-04", "brouillon"),
      ],
      presences: [p("s1", 1, "present"), p("s1", 2, "retard"), p("s4", 1, "justifie")],
    });
    expect(f.assiduite).toEqual([
      { id: "s1", taux: 0.75 },
      { id: "s2", taux: null },
      { id: "s4", taux: null },
    ]);
    // The student who abandoned still counts in the statuses.
    expect(f.repartition).toEqual({ present: 1, absent: 0, retard: 1, justifie: 1 });
  });
});
