import type { DonneesCours } from "./donneesCours";
import { enUneFois } from "./enUneFois";
import type { Chapitre, Evaluation, Evenement, LigneInscription, Note, Presence, ResumeCours, Seance } from "./modeles";
import { lireParametres } from "./parametres";
import type { StatutPresence } from "./statutsPresence";

// What one load of a course reads, each list in the order its repository gives.
export interface LecturesCours {
  resume: ResumeCours;
  inscriptions: readonly LigneInscription[];
  seances: readonly Seance[];
  chapitres: readonly Chapitre[];
  presences: readonly Presence[];
  evaluations: readonly Evaluation[];
  notes: readonly Note[];
  evenements: readonly Evenement[];
}

// The indexes are built in one pass each and cover every record, also those
// of students no longer taking part; only `etudiants` is filtered.
export function assemblerDonneesCours(lectures: LecturesCours): DonneesCours {
  return enUneFois(assemblerDonneesCoursParTranches(lectures, Infinity));
}

// The same, pausing after each `tranche` records indexed while some remain:
// a lecture hall's course has millions of roll call marks.
export function* assemblerDonneesCoursParTranches(
  lectures: LecturesCours,
  tranche: number,
): Generator<void, DonneesCours> {
  let faits = 0;
  const etudiants = lectures.inscriptions
    .filter((ligne) => ligne.inscrit && ligne.etudiant.statut === "actif")
    .map((ligne) => ligne.etudiant);

  const presencesParEtudiant = new Map<number, StatutPresence[]>();
  const presencesParSeance = new Map<string, Map<number, StatutPresence>>();
  for (const presence of lectures.presences) {
    if (++faits % tranche === 0) yield;
    const statuts = presencesParEtudiant.get(presence.etudiantId);
    if (statuts) statuts.push(presence.statut);
    else presencesParEtudiant.set(presence.etudiantId, [presence.statut]);
    const seance = presencesParSeance.get(presence.seanceId);
    if (seance) seance.set(presence.etudiantId, presence.statut);
    else presencesParSeance.set(presence.seanceId, new Map([[presence.etudiantId, presence.statut]]));
  }

  const notes = new Map<number, Map<number, number>>();
  for (const note of lectures.notes) {
    if (++faits % tranche === 0) yield;
    const evaluation = notes.get(note.evaluationId);
    if (evaluation) evaluation.set(note.etudiantId, note.valeur);
    else notes.set(note.evaluationId, new Map([[note.etudiantId, note.valeur]]));
  }

  return {
    resume: lectures.resume,
    params: lireParametres(lectures.resume.cours.parametresJson),
    etudiants,
    seances: lectures.seances,
    seancesTenues: lectures.seances.filter((seance) => seance.statut !== "prevue"),
    chapitres: lectures.chapitres,
    presences: lectures.presences,
    presencesParEtudiant,
    presencesParSeance,
    evaluations: lectures.evaluations,
    notes,
    evenements: lectures.evenements,
  };
}
