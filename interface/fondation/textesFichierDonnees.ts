import { separateurDetail } from "@velmor/core/expliquerEchec";
import type { ChangementFichier } from "./etatFichierDonnees";

export const texteCopieEnCours = "Velmor enregistre ce qu'il avait ouvert dans une copie de secours…";
export const texteCopieFaite =
  "Ce que Velmor avait ouvert, vos dernières modifications comprises, est gardé dans la copie de secours ";
export const texteCopieRatee =
  "La copie de secours n'a pas pu être faite : ne fermez pas Velmor tant que le fichier d'origine n'est pas retrouvé.";
// Once the device is gone the program holds nothing more than what it had
// written there.
export const texteCopieRateeSupportPerdu =
  "La copie de secours n'a pas pu être faite. Ce qui avait été enregistré reste sur le disque ou la clé : rebranchez-le, puis ouvrez le fichier tel qu'il est maintenant.";

export const texteVerrouPris =
  "Une autre instance de Velmor a pris ce fichier de données (sur un autre poste ou dans une autre session) : Velmor n'y écrit plus rien, pour ne pas mêler vos modifications aux siennes. Ce que vous saisirez ne sera pas enregistré.";
export const texteEcritureRefuseeVerrouPris =
  "Rien n'a été enregistré : une autre instance de Velmor a pris ce fichier de données.";

export const texteLectureSeule =
  "Ce fichier de données ne peut pas être modifié : il est protégé en écriture, ou son dossier l'est. Ce que vous saisirez ne sera pas enregistré. Ouvrez un autre fichier, ou déplacez celui-ci là où il peut être écrit.";

export const texteEchecCopieFermeture =
  "La copie de fermeture n'a pas pu être faite. Vos données restent entières dans le fichier de données ; seule cette copie manque.";

export const libelleOuvrirTelQuel = "Ouvrir le fichier tel qu'il est maintenant";
export const libelleReessayerCopie = "Réessayer la copie de secours";
export const libelleCopieAilleurs = "Enregistrer la copie ailleurs…";
export const texteConfirmerSansCopie =
  "Aucune copie de secours n'a été faite : si vous ouvrez le fichier tel qu'il est maintenant, ce que Velmor avait ouvert, vos dernières modifications comprises, sera perdu.";
export const libelleOuvrirQuandMeme = "Ouvrir quand même, sans ces modifications";
export const libelleGarder = "Garder mes modifications";
export const libelleContinuerSurCopie = "Continuer sur la copie de secours";
export const libelleOuvrirAutre = "Ouvrir un autre fichier…";
export const libelleDeplacer = "Déplacer le fichier…";
export const libelleFermer = "Fermer Velmor";

export function etapeCopie(changement: ChangementFichier): string {
  if (changement.copie !== null) return `${texteCopieFaite}${changement.copie}.`;
  if (changement.echecCopie !== null) {
    const phrase = changement.cause === "unreachable" ? texteCopieRateeSupportPerdu : texteCopieRatee;
    // A host text without a French cause of its own is told as the detail.
    const explique = changement.echecCopie.includes(separateurDetail);
    return `${phrase}${explique ? " " : separateurDetail}${changement.echecCopie}`;
  }
  return texteCopieEnCours;
}
