// Builds the classes pack from records. Every object is written out field by
// field in the format's order: spreading a record would leak `matricule` or
// `email` to the phone and change the key order.

import type { Chapitre, LigneInscription, ResumeCours } from "./modeles";
import type { CoursPack, PackClasses } from "./packs";
import { versionPack } from "./packs";

// Participants only (enrolled and "actif"), in the enrolment list's order.
export function creerCoursPack(
  resume: ResumeCours,
  inscriptions: readonly LigneInscription[],
  chapitres: readonly Chapitre[],
): CoursPack {
  return {
    id: resume.cours.id,
    matiere: resume.cours.matiere,
    classeLibelle: resume.classeLibelle,
    etablissementNom: resume.etablissementNom,
    etudiants: inscriptions
      .filter((ligne) => ligne.inscrit && ligne.etudiant.statut === "actif")
      .map(({ etudiant }) => ({
        id: etudiant.id,
        numero: etudiant.numero,
        nom: etudiant.nom,
        prenom: etudiant.prenom,
      })),
    chapitres: [...chapitres]
      .sort((a, b) => a.ordre - b.ordre)
      .map((chapitre) => ({ id: chapitre.id, titre: chapitre.titre, ordre: chapitre.ordre })),
  };
}

export function creerPackClasses(cours: readonly CoursPack[], genereLe: string): PackClasses {
  return { type: "velmor.classes", version: versionPack, genereLe, cours: [...cours] };
}
