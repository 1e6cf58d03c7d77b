// A first-year lecture hall beside a class of 40, both with the same course
// shape (24 sessions with their roll calls and bonus or malus, 8 evaluations
// with marks for about 95 % of the students), so that a screen's figures at
// 40 and at 300 students compare one size with the other. The rows of a
// roll call and of an evaluation are written by one statement each, from the
// class's students in the file: a lecture hall of 100 000 is written in
// minutes, where one bound value per field would pass SQLite's limit.

import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { BaseDonnees } from "../BaseDonnees";
import type { Depots } from "../creerDepots";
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

// Students given to the repository at once: six values each, under SQLite's
// 32 766 bound values.
const LOT_ETUDIANTS = 5000;

// The class's students in the order they were created, numbered from 0.
const rangs = "SELECT id, ROW_NUMBER() OVER (ORDER BY id) - 1 AS i FROM etudiant WHERE classe_id = ?";

// statuts[(i * 5 + s) % statuts.length] for the session s.
const statutDuRang = `CASE (i * 5 + ?) % ${statuts.length} ${statuts
  .map((statut, k) => `WHEN ${k} THEN '${statut}'`)
  .join(" ")} END`;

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
  const etudiants: number[] = [];
  for (let debut = 0; debut < effectif; debut += LOT_ETUDIANTS) {
    const lot = Array.from({ length: Math.min(LOT_ETUDIANTS, effectif - debut) }, (_, k) => debut + k + 1);
    const ids = await depots.etudiants.creerPlusieurs(
      classeId,
      lot.map((n) => ({
        nom: `${code}-Nom ${String(n).padStart(3, "0")}`,
        prenom: `Prénom ${n}`,
        matricule: `${code}-${String(n).padStart(3, "0")}`,
        email: "",
      })),
    );
    for (const id of ids) etudiants.push(id);
  }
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
    // What the roll call's repository writes for the whole class.
    await base.execute(
      `INSERT INTO presence (seance_id, etudiant_id, statut) SELECT ?, id, ${statutDuRang} FROM (${rangs})`,
      [seance, s, classeId],
    );
    await base.execute("UPDATE seance SET statut = 'brouillon' WHERE id = ? AND statut = 'prevue'", [seance]);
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
    // One student in twenty has no mark for this evaluation; the j-th of the
    // others has ((j * 7 + e * 3) % 41) / 2.
    await base.execute(
      "INSERT INTO note (evaluation_id, etudiant_id, valeur) " +
        "SELECT ?, id, (((ROW_NUMBER() OVER (ORDER BY id) - 1) * 7 + ?) % 41) / 2.0 " +
        `FROM (${rangs}) WHERE (i + ?) % 20 <> 0`,
      [evaluation, e * 3, classeId, e],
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
