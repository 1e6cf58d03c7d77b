// Test support: a heavy course in memory, as a teacher's busy year has it
// (40 students, 60 held sessions with their roll calls and one bonus or
// malus each, 10 evaluations with every mark).

import { calculerResultats } from "@velmor/core/calculerResultats";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Evenement, Note, Presence, Seance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { coursTest, etudiantTest, evenementTest, seanceTest } from "./coursDeTest";

const statuts: StatutPresence[] = ["present", "present", "present", "present", "absent", "retard", "justifie"];

const jour = (n: number) => new Date(Date.UTC(2025, 8, 1 + n)).toISOString().slice(0, 10);

export function coursCharge(): { donnees: DonneesCours; resultats: Map<number, ResultatCC> } {
  const etudiants = Array.from({ length: 40 }, (_, i) => etudiantTest(100 + i, `Nom-${i}`, `Prénom${i}`, `M${i}`));
  const seances: Seance[] = Array.from({ length: 60 }, (_, s) =>
    seanceTest(`s${s}`, jour(s), { contenu: `Séance ${s + 1}` }),
  );
  const presences: Presence[] = seances.flatMap((seance, s) =>
    etudiants.map((e, i) => ({ seanceId: seance.id, etudiantId: e.id, statut: statuts[(i + s) % statuts.length]! })),
  );
  const evenements: Evenement[] = seances.map((seance, s) =>
    evenementTest(
      s + 1,
      etudiants[s % etudiants.length]!.id,
      s % 3 === 0 ? -0.5 : 0.25,
      seance.date,
      s % 3 === 0 ? "Retard répété" : "",
    ),
  );
  const evaluations = Array.from({ length: 10 }, (_, e) => ({
    id: 500 + e,
    coursId: 9,
    libelle: `Évaluation ${e + 1}`,
    type: "DS",
    coefficient: 1,
    bareme: 20,
  }));
  const notes: Note[] = evaluations.flatMap((ev, e) =>
    etudiants.map((et, i) => ({ evaluationId: ev.id, etudiantId: et.id, valeur: (i * 7 + e) % 21 })),
  );
  const donnees = coursTest({ etudiants, seances, presences, evenements, evaluations, notes, volume: 120 });
  return { donnees, resultats: calculerResultats(donnees) };
}
