// Median time of one call for a large course; figures only, nothing asserted.
import { bench, describe } from "vitest";
import { calculerResultats } from "./calculerResultats";
import type { Etudiant, Evaluation, Evenement } from "./modeles";
import { lireParametres } from "./parametres";
import type { StatutPresence } from "./statutsPresence";

const nbEtudiants = 200;
const nbSeances = 60;
const nbEvaluations = 15;
const cycle: StatutPresence[] = ["present", "present", "present", "retard", "absent", "justifie"];

const etudiants: Etudiant[] = Array.from({ length: nbEtudiants }, (_, i) => ({
  id: i + 1,
  classeId: 1,
  numero: String(i + 1).padStart(2, "0"),
  nom: `Nom${i}`,
  prenom: `Prenom${i}`,
  matricule: "",
  email: "",
  statut: "actif",
}));
const evaluations: Evaluation[] = Array.from({ length: nbEvaluations }, (_, i) => ({
  id: 1000 + i,
  coursId: 1,
  libelle: `E${i}`,
  type: "devoir",
  coefficient: 1 + (i % 3),
  bareme: i % 2 ? 20 : 10,
}));
const notes = new Map(
  evaluations.map((e, j) => [
    e.id,
    new Map(etudiants.filter((_, i) => (i + j) % 7 !== 0).map((s) => [s.id, (s.id * 7 + j) % 21])),
  ]),
);
const presencesParEtudiant = new Map(
  etudiants.map((s) => [
    s.id,
    Array.from({ length: nbSeances }, (_, k) => cycle[(s.id + k) % cycle.length] as StatutPresence),
  ]),
);
const evenements: Evenement[] = etudiants.flatMap((s) =>
  [0.25, -0.25, 0.5].map((valeur, k) => ({
    id: s.id * 10 + k,
    coursId: 1,
    etudiantId: s.id,
    seanceId: null,
    valeur,
    motif: "",
    date: "2025-10-06",
  })),
);
const donnees = { etudiants, evaluations, notes, presencesParEtudiant, evenements, params: lireParametres("") };

function mediane(valeurs: readonly number[]): number {
  const tries = [...valeurs].sort((a, b) => a - b);
  const m = Math.floor(tries.length / 2);
  return tries.length % 2 ? (tries[m] as number) : ((tries[m - 1] as number) + (tries[m] as number)) / 2;
}

// tinybench reports no median, so the calls are timed here as well and the
// figure is printed when the measured run ends (warm-up calls are dropped).
let durees: number[] = [];

describe(`calculerResultats, ${nbEtudiants} students, ${nbSeances} sessions, ${nbEvaluations} evaluations`, () => {
  bench(
    "one call",
    () => {
      const debut = performance.now();
      calculerResultats(donnees);
      durees.push(performance.now() - debut);
    },
    {
      time: 2000,
      setup() {
        durees = [];
      },
      teardown(_tache, mode) {
        if (mode === "run" && durees.length > 0) {
          console.log(
            `calculerResultats: median ${mediane(durees).toFixed(3)} ms per call over ${durees.length} calls`,
          );
        }
      },
    },
  );
});
