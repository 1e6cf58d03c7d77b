// Row mappers: snake_case columns to records, values copied as they come.
// The only conversions are the 0/1 flags and the missing logo.

import type { LigneSql } from "../hote/commandes";
import type {
  Chapitre,
  Classe,
  Cours,
  Etablissement,
  Etudiant,
  Evaluation,
  Evenement,
  LigneInscription,
  Note,
  OrigineSeance,
  Presence,
  ResumeCours,
  Seance,
  StatutEtudiant,
  StatutSeance,
} from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";

type Ligne = LigneSql;

const entier = (v: unknown) => v as number;
const reel = (v: unknown) => v as number;
const texte = (v: unknown) => v as string;
// Only exactly 1 counts: a stray 2 or "1" must not archive a row.
const drapeau = (v: unknown) => v === 1;

export function versEtablissement(l: Ligne): Etablissement {
  return {
    id: entier(l.id),
    nom: texte(l.nom),
    type: texte(l.type),
    ville: texte(l.ville),
    logo: null,
    enteteExport: texte(l.entete_export),
    mention: texte(l.mention),
    contact: texte(l.contact),
  };
}

export function versClasse(l: Ligne): Classe {
  return {
    id: entier(l.id),
    etablissementId: entier(l.etablissement_id),
    libelle: texte(l.libelle),
    niveau: texte(l.niveau),
    anneeScolaire: texte(l.annee_scolaire),
    effectifAttendu: l.effectif_attendu as number | null,
    archive: drapeau(l.archive),
  };
}

export function versEtudiant(l: Ligne): Etudiant {
  return {
    id: entier(l.id),
    classeId: entier(l.classe_id),
    numero: texte(l.numero),
    nom: texte(l.nom),
    prenom: texte(l.prenom),
    matricule: texte(l.matricule),
    email: texte(l.email),
    statut: l.statut as StatutEtudiant,
  };
}

export function versCours(l: Ligne): Cours {
  return {
    id: entier(l.id),
    classeId: entier(l.classe_id),
    matiere: texte(l.matiere),
    semestre: texte(l.semestre),
    volumeHorairePrevu: reel(l.volume_horaire_prevu),
    parametresJson: texte(l.parametres_json),
    archive: drapeau(l.archive),
  };
}

export function versResumeCours(l: Ligne): ResumeCours {
  return {
    cours: versCours(l),
    classeLibelle: texte(l.classe_libelle),
    etablissementId: entier(l.etablissement_id),
    etablissementNom: texte(l.etablissement_nom),
    nbInscrits: entier(l.nb_inscrits),
  };
}

export function versSeance(l: Ligne): Seance {
  return {
    id: texte(l.id),
    coursId: entier(l.cours_id),
    date: texte(l.date),
    heureDebut: texte(l.heure_debut),
    heureFin: texte(l.heure_fin),
    chapitreId: l.chapitre_id as number | null,
    methode: texte(l.methode),
    contenu: texte(l.contenu),
    objectifs: texte(l.objectifs),
    supports: texte(l.supports),
    travailDonne: texte(l.travail_donne),
    echeance: l.echeance as string | null,
    observations: texte(l.observations),
    statut: l.statut as StatutSeance,
    origine: l.origine as OrigineSeance,
  };
}

export function versChapitre(l: Ligne): Chapitre {
  return {
    id: entier(l.id),
    coursId: entier(l.cours_id),
    titre: texte(l.titre),
    heuresPrevues: reel(l.heures_prevues),
    ordre: entier(l.ordre),
  };
}

export function versPresence(l: Ligne): Presence {
  return {
    seanceId: texte(l.seance_id),
    etudiantId: entier(l.etudiant_id),
    statut: l.statut as StatutPresence,
  };
}

export function versEvaluation(l: Ligne): Evaluation {
  return {
    id: entier(l.id),
    coursId: entier(l.cours_id),
    libelle: texte(l.libelle),
    type: texte(l.type),
    coefficient: reel(l.coefficient),
    bareme: reel(l.bareme),
  };
}

export function versNote(l: Ligne): Note {
  return {
    evaluationId: entier(l.evaluation_id),
    etudiantId: entier(l.etudiant_id),
    valeur: reel(l.valeur),
  };
}

export function versEvenement(l: Ligne): Evenement {
  return {
    id: entier(l.id),
    coursId: entier(l.cours_id),
    etudiantId: entier(l.etudiant_id),
    seanceId: l.seance_id as string | null,
    valeur: reel(l.valeur),
    motif: texte(l.motif),
    date: texte(l.date),
  };
}

export function versLigneInscription(l: Ligne): LigneInscription {
  return {
    etudiant: versEtudiant(l),
    inscrit: drapeau(l.inscrit),
    externe: drapeau(l.externe),
    classeLibelle: texte(l.classe_libelle),
  };
}
