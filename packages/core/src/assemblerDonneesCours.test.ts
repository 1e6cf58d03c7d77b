import { describe, expect, it } from "vitest";
import { assemblerDonneesCours, assemblerDonneesCoursParTranches } from "./assemblerDonneesCours";
import type { LecturesCours } from "./assemblerDonneesCours";
import type { Etudiant, LigneInscription, Presence, Seance, StatutEtudiant, StatutSeance } from "./modeles";
import type { StatutPresence } from "./statutsPresence";
import { seanceFictive } from "./seanceFictive";

function etudiant(id: number, statut: StatutEtudiant = "actif"): Etudiant {
  return {
    id,
    classeId: 4,
    numero: String(id).padStart(2, "0"),
    nom: `Nom${id}`,
    prenom: `P${id}`,
    matricule: "",
    email: "",
    statut,
  };
}

function ligne(id: number, inscrit: boolean, statut: StatutEtudiant = "actif"): LigneInscription {
  return { etudiant: etudiant(id, statut), inscrit, externe: false, classeLibelle: "L2" };
}

function seance(id: string, statut: StatutSeance, heureDebut = "08:00"): Seance {
  return seanceFictive(id, { statut, heureDebut });
}

const presence = (seanceId: string, etudiantId: number, statut: StatutPresence): Presence => ({
  seanceId,
  etudiantId,
  statut,
});

function lectures(partiel: Partial<LecturesCours> = {}): LecturesCours {
  return {
    resume: {
      cours: {
        id: 9,
        classeId: 4,
        matiere: "Réseaux",
        semestre: "S1",
        volumeHorairePrevu: 30,
        parametresJson: "{}",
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
    evaluations: [],
    notes: [],
    evenements: [],
    ...partiel,
  };
}

describe("assemblerDonneesCours", () => {
  it.each<[string, LigneInscription, boolean]>([
    ["enrolled and active", ligne(11, true), true],
    ["enrolled, dropped out", ligne(12, true, "abandon"), false],
    ["not enrolled, active", ligne(13, false), false],
    ["not enrolled, dropped out", ligne(14, false, "abandon"), false],
  ])("takes part only when enrolled and active: %s", (_cas, inscription, attendu) => {
    const d = assemblerDonneesCours(lectures({ inscriptions: [inscription] }));
    expect(d.etudiants.map((e) => e.id)).toEqual(attendu ? [inscription.etudiant.id] : []);
  });

  it("keeps the enrolment order, not the ids", () => {
    const d = assemblerDonneesCours(lectures({ inscriptions: [ligne(30, true), ligne(5, true), ligne(17, true)] }));
    expect(d.etudiants.map((e) => e.id)).toEqual([30, 5, 17]);
  });

  it("held sessions are those not planned, order kept", () => {
    const seances = [seance("a", "complete"), seance("b", "prevue"), seance("c", "brouillon"), seance("d", "prevue")];
    const d = assemblerDonneesCours(lectures({ seances }));
    expect(d.seances.map((s) => s.id)).toEqual(["a", "b", "c", "d"]);
    expect(d.seancesTenues.map((s) => s.id)).toEqual(["a", "c"]);
  });

  it("indexes every attendance mark, also of students who no longer take part", () => {
    const presences = [
      presence("s1", 11, "present"),
      presence("s1", 12, "absent"),
      presence("s2", 11, "retard"),
      presence("s2", 12, "justifie"),
      presence("s3", 11, "absent"),
    ];
    const d = assemblerDonneesCours(
      lectures({ inscriptions: [ligne(11, true), ligne(12, true, "abandon")], presences }),
    );
    expect(d.presences).toEqual(presences);
    expect([...d.presencesParEtudiant]).toEqual([
      [11, ["present", "retard", "absent"]],
      [12, ["absent", "justifie"]],
    ]);
    expect([...d.presencesParSeance].map(([id, m]) => [id, [...m]])).toEqual([
      [
        "s1",
        [
          [11, "present"],
          [12, "absent"],
        ],
      ],
      [
        "s2",
        [
          [11, "retard"],
          [12, "justifie"],
        ],
      ],
      ["s3", [[11, "absent"]]],
    ]);
  });

  it("indexes marks by evaluation then student", () => {
    const d = assemblerDonneesCours(
      lectures({
        notes: [
          { evaluationId: 101, etudiantId: 11, valeur: 12.5 },
          { evaluationId: 102, etudiantId: 11, valeur: 0 },
          { evaluationId: 101, etudiantId: 12, valeur: 7 },
        ],
      }),
    );
    expect([...d.notes].map(([id, m]) => [id, [...m]])).toEqual([
      [
        101,
        [
          [11, 12.5],
          [12, 7],
        ],
      ],
      [102, [[11, 0]]],
    ]);
  });

  it.each<[string, string, Partial<ReturnType<typeof assemblerDonneesCours>["params"]>]>([
    ["empty", "", { presenceMax: 5, bareme: 20 }],
    [
      "partial",
      '{"presenceMax":4,"justifieNeutralise":false}',
      { presenceMax: 4, justifieNeutralise: false, bareme: 20 },
    ],
    ["not JSON", "{", { presenceMax: 5 }],
  ])("parameters of the stored course (%s)", (_cas, parametresJson, attendu) => {
    const base = lectures();
    const d = assemblerDonneesCours({
      ...base,
      resume: { ...base.resume, cours: { ...base.resume.cours, parametresJson } },
    });
    expect(d.params).toMatchObject(attendu);
  });
});

describe("assemblerDonneesCoursParTranches", () => {
  it("pauses between parts and gives, in any part size, what one pass gives, each index in the same order", () => {
    const lues = lectures({
      inscriptions: [ligne(12, true), ligne(11, true)],
      seances: [seance("s2", "brouillon"), seance("s1", "complete")],
      presences: [
        presence("s2", 12, "absent"),
        presence("s2", 11, "retard"),
        presence("s1", 11, "present"),
        presence("s1", 12, "justifie"),
      ],
      notes: [
        { evaluationId: 102, etudiantId: 12, valeur: 4 },
        { evaluationId: 101, etudiantId: 11, valeur: 12.5 },
        { evaluationId: 102, etudiantId: 11, valeur: 0 },
      ],
    });
    const entier = assemblerDonneesCours(lues);
    const ordre = (d: typeof entier) => ({
      parEtudiant: [...d.presencesParEtudiant],
      parSeance: [...d.presencesParSeance].map(([id, m]) => [id, [...m]]),
      notes: [...d.notes].map(([id, m]) => [id, [...m]]),
    });
    for (const tranche of [1, 2, 3, 7]) {
      const assemblage = assemblerDonneesCoursParTranches(lues, tranche);
      let pauses = 0;
      let pas = assemblage.next();
      for (; !pas.done; pas = assemblage.next()) pauses += 1;
      expect(pauses).toBe(Math.floor(7 / tranche));
      expect(pas.value).toEqual(entier);
      expect(ordre(pas.value)).toEqual(ordre(entier));
    }
  });
});
