// Test support: a class as a teacher types it (long, hyphenated, accented
// names) through a real semester: 57 held sessions with their content
// written out, then 3 planned; every student marked at every held session;
// 0 to 4 bonus or malus entries each, most with their reason.

import { calculerResultats } from "@velmor/core/calculerResultats";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement, Etudiant, Evenement, Presence, Seance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { coursTest, etablissementTest, evenementTest, seanceTest } from "./coursDeTest";

const noms = [
  "MVONDO-ESSOMBA",
  "De La Fontaine-Sauvigny",
  "Kowalczyk-Dąbrowska",
  "Ould Mohamed Lemine",
  "Nguyen",
  "Lefèvre-Vanderhaeghen",
  "Martin",
];
const prenoms = ["Marie-Claire", "Jean-Baptiste", "Aïcha", "Thuy", "Maximilien", "Anne-Sophie", "Sidi"];
const statuts: StatutPresence[] = [
  "present",
  "present",
  "present",
  "absent",
  "present",
  "retard",
  "justifie",
  "present",
];
const motifs = [
  "Participation active à la correction collective de l'exercice de routage",
  "Retard répété sans justificatif",
  "",
  "Exposé du projet",
];

export const tenuesAnneeReelle = 57;

const jour = (n: number) => new Date(Date.UTC(2025, 8, 1 + n)).toISOString().slice(0, 10);

export function etablissementReel(): Etablissement {
  return etablissementTest({
    enteteExport: "École supérieure d'ingénieurs du numérique et des réseaux",
    mention: "Département Réseaux et Télécommunications",
  });
}

export function anneeReelle(effectif: number): { donnees: DonneesCours; resultats: Map<number, ResultatCC> } {
  const etudiants: Etudiant[] = Array.from({ length: effectif }, (_, i) => ({
    id: 300 + i,
    classeId: 4,
    numero: String(i + 1),
    nom: `${noms[i % noms.length]} ${i + 1}`,
    prenom: prenoms[(i * 3) % prenoms.length]!,
    matricule: `ING1-${String(i + 1).padStart(3, "0")}`,
    email: "",
    statut: "actif",
  }));
  // Two days apart: from 1 sept. to late December.
  const seances: Seance[] = Array.from({ length: tenuesAnneeReelle + 3 }, (_, s) =>
    seanceTest(`r${s}`, jour(2 * s), {
      statut: s < tenuesAnneeReelle ? "complete" : "prevue",
      methode: s % 10 === 9 ? "Evaluation" : "TD",
      contenu:
        s % 10 === 9 || s >= tenuesAnneeReelle
          ? ""
          : `Séance ${s + 1} : notions du chapitre, exemples commentés au tableau et exercices d'application en binômes`,
    }),
  );
  const presences: Presence[] = seances
    .slice(0, tenuesAnneeReelle)
    .flatMap((seance, s) =>
      etudiants.map((e, i) => ({ seanceId: seance.id, etudiantId: e.id, statut: statuts[(i + s) % statuts.length]! })),
    );
  let id = 0;
  const evenements: Evenement[] = etudiants.flatMap((e, i) =>
    Array.from({ length: i % 5 }, (_, k) =>
      evenementTest(++id, e.id, k % 2 === 0 ? 0.25 : -0.5, jour(100 - 9 * k - i), motifs[k % motifs.length]),
    ),
  );
  const donnees = coursTest({ etudiants, seances, presences, evenements });
  return { donnees, resultats: calculerResultats(donnees) };
}
