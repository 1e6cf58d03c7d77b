// The heavy year made to be looked at, on top of the benchmarks' one (left
// as it is, so that their figures stay comparable): three establishments,
// classes duplicated into the next school year with the same labels and
// courses of the same subject, and a semester that is mostly held (sessions
// with their content, a few drafts, the last ones still planned).

import { nouvelUuid } from "@velmor/core/uuid";
import type { BaseDonnees } from "../BaseDonnees";
import type { Depots } from "../creerDepots";
import { type Charge, genererEnseignantCharge } from "./genererEnseignantCharge";

// Of the 60 sessions of a course: the first 50 held, 4 drafts, 6 planned.
const TENUES = 50;
const BROUILLONS = 4;

const methodes = ["CM", "TD", "TP"];

async function tenirLeSemestre(base: BaseDonnees, coursId: number, seances: readonly string[]) {
  const chapitres = await base.select<{ id: number }>("SELECT id FROM chapitre WHERE cours_id = ? ORDER BY ordre", [
    coursId,
  ]);
  for (const [s, id] of seances.entries()) {
    if (s >= TENUES + BROUILLONS) {
      // A planned session has no roll call yet (taking one made it a draft).
      await base.execute("DELETE FROM evenement WHERE seance_id = ?", [id]);
      await base.execute("DELETE FROM presence WHERE seance_id = ?", [id]);
      await base.execute("UPDATE seance SET statut = 'prevue', contenu = '' WHERE id = ?", [id]);
      continue;
    }
    const chapitre = chapitres[Math.floor((s * chapitres.length) / (TENUES + BROUILLONS))]?.id ?? null;
    await base.execute(
      "UPDATE seance SET statut = ?, chapitre_id = ?, methode = ?, contenu = ?, objectifs = ?, supports = ?, " +
        "travail_donne = ?, observations = ? WHERE id = ?",
      [
        s < TENUES ? "complete" : "brouillon",
        chapitre,
        methodes[s % methodes.length] ?? "CM",
        `Séance ${s + 1} : notions du chapitre, exemples commentés au tableau et exercices d'application en binômes`,
        "Savoir définir les notions vues et les appliquer sur un exemple",
        "Diaporama, polycopié du chapitre",
        s % 4 === 0 ? "Exercices 1 à 4 de la feuille de TD" : "",
        s % 9 === 0 ? "Salle changée au dernier moment, début avec dix minutes de retard." : "",
        id,
      ],
    );
  }
}

const noms = [
  "MVONDO-ESSOMBA",
  "Nguyen",
  "De La Fontaine-Sauvigny",
  "Martin",
  "Ould Mohamed Lemine",
  "Rousseau",
  "Benali",
  "Kowalczyk-Dąbrowska",
];
const prenoms = ["Marie-Claire", "Jean-Baptiste", "Aïcha", "Thuy", "Maximilien", "Léa", "Sidi", "Agnieszka"];

async function classeDe(depots: Depots, etablissementId: number, libelle: string, niveau: string, effectif: number) {
  const classe = await depots.classes.creer({
    etablissementId,
    libelle,
    niveau,
    anneeScolaire: "2025-2026",
    effectifAttendu: effectif,
  });
  await depots.etudiants.creerPlusieurs(
    classe,
    Array.from({ length: effectif }, (_, i) => ({
      nom: `${noms[i % noms.length]} ${i + 1}`,
      prenom: prenoms[(i * 3) % prenoms.length] ?? "",
      matricule: `${libelle.replace(/\W/g, "")}-${String(i + 1).padStart(3, "0")}`,
      email: "",
    })),
  );
  return classe;
}

async function coursDe(depots: Depots, classeId: number, matiere: string, semestre: string, volume: number) {
  return depots.cours.creer({
    classeId,
    matiere,
    semestre,
    volumeHorairePrevu: volume,
    parametres: {},
    chapitres: [
      { titre: "Introduction et rappels", heuresPrevues: volume / 4 },
      { titre: "Notions fondamentales", heuresPrevues: volume / 2 },
      { titre: "Projet", heuresPrevues: volume / 4 },
    ],
    inscrireTous: true,
  });
}

export async function genererAnneeARegarder(base: BaseDonnees, depots: Depots): Promise<Charge> {
  const charge = await genererEnseignantCharge(base, depots);
  for (const [coursId, seances] of charge.seancesParCours) await tenirLeSemestre(base, coursId, seances);

  const lycee = await depots.etablissements.creer({
    nom: "Lycée polyvalent Jean Moulin",
    type: "Lycée technique",
    ville: "Villeurbanne",
    enteteExport: "",
    mention: "",
    contact: "",
  });
  const ecole = await depots.etablissements.creer({
    nom: "École supérieure d'ingénieurs du numérique et des réseaux",
    type: "École supérieure",
    ville: "Saint-Priest",
    enteteExport: "",
    mention: "",
    contact: "",
  });
  const bts = await classeDe(depots, lycee, "BTS SIO 1", "BTS 1re année", 32);
  const ing = await classeDe(depots, ecole, "Ingé 1 Réseaux", "Cycle ingénieur 1re année", 38);
  charge.cours.push(await coursDe(depots, bts, "Réseaux", "S1 2025-26", 60));
  charge.cours.push(await coursDe(depots, ing, "Réseaux", "S1 2025-26", 45));

  // The start of the next year: three classes copied with their labels, and
  // a course of the same subject in each, not held yet.
  const [groupe1, groupe2] = (await depots.classes.lister()).filter(
    (c) => c.libelle === "Groupe 1" || c.libelle === "Groupe 2",
  );
  for (const source of [groupe1?.id, groupe2?.id, bts]) {
    if (source === undefined) continue;
    const copie = await depots.classes.dupliquer(source);
    const cours = await coursDe(depots, copie, "Réseaux", "S1 2026-27", 60);
    charge.cours.push(cours);
    // Three planned sessions, the columns' defaults for the rest.
    for (let s = 0; s < 3; s++) {
      await base.execute(
        "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin) VALUES (?, ?, ?, '08:00', '10:00')",
        [nouvelUuid(), cours, `2026-09-${String(7 + 7 * s).padStart(2, "0")}`],
      );
    }
  }
  return charge;
}
