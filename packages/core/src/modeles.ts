// Records as the repositories hand them out: column names in camelCase,
// values copied as the engine holds them.

import type { StatutPresence } from "./statutsPresence";

export type StatutEtudiant = "actif" | "abandon";
export type StatutSeance = "prevue" | "brouillon" | "complete";
export type OrigineSeance = "desktop" | "mobile";

export interface Etablissement {
  id: number;
  nom: string;
  type: string;
  ville: string;
  logo: null;
  enteteExport: string;
  mention: string;
  contact: string;
}

export interface Classe {
  id: number;
  etablissementId: number;
  libelle: string;
  niveau: string;
  anneeScolaire: string;
  effectifAttendu: number | null;
  archive: boolean;
}

export interface Etudiant {
  id: number;
  classeId: number;
  numero: string;
  nom: string;
  prenom: string;
  matricule: string;
  email: string;
  statut: StatutEtudiant;
}

export interface Cours {
  id: number;
  classeId: number;
  matiere: string;
  semestre: string;
  volumeHorairePrevu: number;
  parametresJson: string;
  archive: boolean;
}

export interface ResumeCours {
  cours: Cours;
  classeLibelle: string;
  etablissementId: number;
  etablissementNom: string;
  nbInscrits: number;
}

export interface Chapitre {
  id: number;
  coursId: number;
  titre: string;
  heuresPrevues: number;
  ordre: number;
}

export interface Seance {
  id: string;
  coursId: number;
  date: string;
  heureDebut: string;
  heureFin: string;
  chapitreId: number | null;
  methode: string;
  contenu: string;
  objectifs: string;
  supports: string;
  travailDonne: string;
  echeance: string | null;
  observations: string;
  statut: StatutSeance;
  origine: OrigineSeance;
}

export interface Presence {
  seanceId: string;
  etudiantId: number;
  statut: StatutPresence;
}

export interface Evaluation {
  id: number;
  coursId: number;
  libelle: string;
  type: string;
  coefficient: number;
  bareme: number;
}

export interface Note {
  evaluationId: number;
  etudiantId: number;
  valeur: number;
}

export interface Evenement {
  id: number;
  coursId: number;
  etudiantId: number;
  seanceId: string | null;
  valeur: number;
  motif: string;
  date: string;
}

export interface LigneInscription {
  etudiant: Etudiant;
  inscrit: boolean;
  externe: boolean;
  classeLibelle: string;
}
