// A heavy teacher's year: 10 classes of 40 students, 20 courses, 60 held
// sessions per course with their roll calls and one bonus or malus each, 10
// evaluations per course with every mark. Written through the repositories, except the marks, which go
// in one statement per evaluation to keep the generation short.

import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { BaseDonnees } from "../BaseDonnees";
import type { Depots } from "../creerDepots";
import { groupes } from "../marqueurs";

export interface Charge {
  cours: number[];
  seancesParCours: Map<number, string[]>;
  etudiantsParCours: Map<number, number[]>;
}

const statuts: StatutPresence[] = ["present", "present", "present", "present", "absent", "retard", "justifie"];

const dateDuJour = (n: number) => {
  const jour = new Date(Date.UTC(2025, 8, 1 + n));
  return jour.toISOString().slice(0, 10);
};

// A lecture from 8 to 10, planned: the roll call taken then makes it held.
export function seancePrevue(depots: Depots, coursId: number, date: string, numero: number): Promise<string> {
  return depots.seances.creer(
    {
      coursId,
      date,
      heureDebut: "08:00",
      heureFin: "10:00",
      chapitreId: null,
      methode: "CM",
      contenu: `Séance ${numero}`,
      objectifs: "",
      supports: "",
      travailDonne: "",
      echeance: null,
      observations: "",
    },
    "prevue",
  );
}

export async function genererEnseignantCharge(base: BaseDonnees, depots: Depots): Promise<Charge> {
  const charge: Charge = { cours: [], seancesParCours: new Map(), etudiantsParCours: new Map() };
  const etab = await depots.etablissements.creer({
    nom: "Université Centrale",
    type: "Université",
    ville: "Lyon",
    enteteExport: "",
    mention: "",
    contact: "",
  });
  for (let c = 0; c < 10; c++) {
    const classe = await depots.classes.creer({
      etablissementId: etab,
      libelle: `Groupe ${c + 1}`,
      niveau: "Licence 2",
      anneeScolaire: "2025-2026",
      effectifAttendu: 40,
    });
    const noms = Array.from({ length: 40 }, (_, i) => ({
      nom: `Nom${c}-${i}`,
      prenom: `Prénom${i}`,
      matricule: `M${c}${i}`,
      email: `e${c}-${i}@univ.fr`,
    }));
    const etudiants = await depots.etudiants.creerPlusieurs(classe, noms);
    for (const matiere of ["Réseaux", "Systèmes"]) {
      const cours = await depots.cours.creer({
        classeId: classe,
        matiere,
        semestre: "S1 2025-26",
        volumeHorairePrevu: 120,
        parametres: {},
        chapitres: Array.from({ length: 8 }, (_, i) => ({ titre: `Chapitre ${i + 1}`, heuresPrevues: 15 })),
        inscrireTous: true,
      });
      charge.cours.push(cours);
      charge.etudiantsParCours.set(cours, etudiants);
      const seances: string[] = [];
      for (let s = 0; s < 60; s++) {
        const id = await seancePrevue(depots, cours, dateDuJour(s), s + 1);
        await depots.presences.enregistrerAppel(
          id,
          etudiants.map((etudiantId, i) => ({ etudiantId, statut: statuts[(i + s) % statuts.length] ?? "present" })),
        );
        await depots.evenements.creer({
          coursId: cours,
          etudiantId: etudiants[s % etudiants.length] ?? 0,
          seanceId: id,
          valeur: s % 3 === 0 ? -0.5 : 0.25,
          motif: s % 3 === 0 ? "Retard répété" : "",
          date: dateDuJour(s),
        });
        seances.push(id);
      }
      charge.seancesParCours.set(cours, seances);
      for (let e = 0; e < 10; e++) {
        const evaluation = await depots.evaluations.creer(cours, {
          libelle: `Évaluation ${e + 1}`,
          type: "DS",
          coefficient: 1,
          bareme: 20,
        });
        await base.execute(
          "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES " + groupes(etudiants.length, 3),
          etudiants.flatMap((etudiantId, i) => [evaluation, etudiantId, (i * 7 + e) % 21]),
        );
      }
    }
  }
  return charge;
}
