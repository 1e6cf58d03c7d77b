// Test support: a course's data in memory, assembled as the loader does,
// with values distinct enough that a swapped field shows.

import { assemblerDonneesCours } from "@velmor/core/assemblerDonneesCours";
import type { LecturesCours } from "@velmor/core/assemblerDonneesCours";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement, Etudiant, Evenement, LigneInscription, Seance } from "@velmor/core/modeles";
import { seanceFictive } from "@velmor/core/seanceFictive";

export function etudiantTest(id: number, nom: string, prenom: string, matricule = ""): Etudiant {
  return { id, classeId: 4, numero: String(id).padStart(2, "0"), nom, prenom, matricule, email: "", statut: "actif" };
}

export function seanceTest(id: string, date: string, valeurs: Partial<Seance> = {}): Seance {
  return seanceFictive(id, { date, ...valeurs });
}

export function evenementTest(id: number, etudiantId: number, valeur: number, date: string, motif = ""): Evenement {
  return { id, coursId: 9, etudiantId, seanceId: null, valeur, motif, date };
}

export interface CoursTest extends Omit<Partial<LecturesCours>, "inscriptions"> {
  etudiants?: readonly Etudiant[];
  parametres?: object;
  volume?: number;
}

export function coursTest(partiel: CoursTest = {}): DonneesCours {
  const inscriptions: LigneInscription[] = (partiel.etudiants ?? []).map((etudiant) => ({
    etudiant,
    inscrit: true,
    externe: false,
    classeLibelle: "L2 Info",
  }));
  return assemblerDonneesCours({
    resume: {
      cours: {
        id: 9,
        classeId: 4,
        matiere: "Réseaux",
        semestre: "S1 2025-26",
        volumeHorairePrevu: partiel.volume ?? 30,
        parametresJson: JSON.stringify(partiel.parametres ?? {}),
        archive: false,
      },
      classeLibelle: "L2 Info",
      etablissementId: 2,
      etablissementNom: "IUT Nord",
      nbInscrits: inscriptions.length,
    },
    seances: [],
    chapitres: [],
    presences: [],
    evaluations: [],
    notes: [],
    evenements: [],
    ...partiel,
    inscriptions,
  });
}

export function etablissementTest(valeurs: Partial<Etablissement> = {}): Etablissement {
  return {
    id: 2,
    nom: "IUT Nord",
    type: "Université",
    ville: "Lille",
    logo: null,
    enteteExport: "Université de Lille \u2014 IUT Nord",
    mention: "Département Informatique",
    contact: "",
    ...valeurs,
  };
}
