// A first-year lecture hall beside a class of 40, both with the same course
// shape (24 sessions with their roll calls and bonus or malus, 8 evaluations
// with marks for about 95 % of the students), so that a screen's figures at
// 40 and at 300 students compare one size with the other.

import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { BaseDonnees } from "../BaseDonnees";
import type { Depots } from "../creerDepots";
import { groupes } from "../marqueurs";
import { seancePrevue } from "./genererEnseignantCharge";

const SEANCES = 24;
const EVALUATIONS = 8;
const statuts: StatutPresence[] = [
  "present",
  "present",
  "present",
  "present",
  "present",
  "absent",
  "retard",
  "justifie",
];

const dateDuJour = (n: number) => new Date(Date.UTC(2025, 8, 2 + 2 * n)).toISOString().slice(0, 10);

export interface CoursAmphi {
  coursId: number;
  classeId: number;
  effectif: number;
}

async function coursDeTaille(
  base: BaseDonnees,
  depots: Depots,
  etablissementId: number,
  libelle: string,
  effectif: number,
): Promise<CoursAmphi> {
  const classeId = await depots.classes.creer({
    etablissementId,
    libelle,
    niveau: "Licence 1",
    anneeScolaire: "2025-2026",
    effectifAttendu: effectif,
  });
  const code = libelle.replace(/\W/g, "");
  const etudiants = await depots.etudiants.creerPlusieurs(
    classeId,
    Array.from({ length: effectif }, (_, i) => ({
      nom: `${code}-Nom ${String(i + 1).padStart(3, "0")}`,
      prenom: `Prénom ${i + 1}`,
      matricule: `${code}-${String(i + 1).padStart(3, "0")}`,
      email: "",
    })),
  );
  const coursId = await depots.cours.creer({
    classeId,
    matiere: "Introduction à l'informatique",
    semestre: "S1 2025-26",
    volumeHorairePrevu: 48,
    parametres: {},
    chapitres: Array.from({ length: 6 }, (_, i) => ({ titre: `Chapitre ${i + 1}`, heuresPrevues: 8 })),
    inscrireTous: true,
  });
  for (let s = 0; s < SEANCES; s++) {
    const seance = await seancePrevue(depots, coursId, dateDuJour(s), s + 1);
    await depots.presences.enregistrerAppel(
      seance,
      etudiants.map((etudiantId, i) => ({ etudiantId, statut: statuts[(i * 5 + s) % statuts.length] ?? "present" })),
    );
    for (const [k, valeur] of [0.5, -0.5].entries()) {
      await depots.evenements.creer({
        coursId,
        etudiantId: etudiants[(s * 7 + k * 13) % etudiants.length] ?? 0,
        seanceId: seance,
        valeur,
        motif: valeur < 0 ? "Bavardage" : "Participation",
        date: dateDuJour(s),
      });
    }
  }
  for (let e = 0; e < EVALUATIONS; e++) {
    const evaluation = await depots.evaluations.creer(coursId, {
      libelle: `Évaluation ${e + 1}`,
      type: e % 2 === 0 ? "DS" : "TP",
      coefficient: 1 + (e % 3),
      bareme: 20,
    });
    // One student in twenty has no mark for this evaluation.
    const notes = etudiants.filter((_, i) => (i + e) % 20 !== 0);
    await base.execute(
      "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES " + groupes(notes.length, 3),
      notes.flatMap((etudiantId, i) => [evaluation, etudiantId, ((i * 7 + e * 3) % 41) / 2]),
    );
  }
  return { coursId, classeId, effectif };
}

export async function ajouterAmphi(base: BaseDonnees, depots: Depots, effectif = 300): Promise<CoursAmphi[]> {
  const universite = await depots.etablissements.creer({
    nom: "Faculté des sciences",
    type: "Université",
    ville: "Lyon",
    enteteExport: "",
    mention: "",
    contact: "",
  });
  return [
    await coursDeTaille(base, depots, universite, "L1 TD 40", 40),
    await coursDeTaille(base, depots, universite, `L1 Amphi ${effectif}`, effectif),
  ];
}
