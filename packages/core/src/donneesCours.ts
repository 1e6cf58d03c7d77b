import type { Chapitre, Etudiant, Evaluation, Evenement, Presence, ResumeCours, Seance } from "./modeles";
import type { ParametresCours } from "./parametres";
import type { StatutPresence } from "./statutsPresence";

// Everything of one course that the workspace, statistics and documents use.
// The maps cover every record of the course; only `etudiants` is filtered.
export interface DonneesCours {
  resume: ResumeCours;
  params: ParametresCours;
  etudiants: readonly Etudiant[];
  seances: readonly Seance[];
  seancesTenues: readonly Seance[];
  chapitres: readonly Chapitre[];
  presences: readonly Presence[];
  presencesParEtudiant: ReadonlyMap<number, readonly StatutPresence[]>;
  presencesParSeance: ReadonlyMap<string, ReadonlyMap<number, StatutPresence>>;
  evaluations: readonly Evaluation[];
  notes: ReadonlyMap<number, ReadonlyMap<number, number>>;
  evenements: readonly Evenement[];
}
