// Puts a backup copy in place of the data file. Whatever step fails, the
// data file is either as it was or the chosen copy, never a partial file.

import { expliquerEchec, separateurDetail, texteEchec } from "@velmor/core/expliquerEchec";
import { copyPath, pathExists } from "../hote/hote";
import type { BaseDonnees } from "../donnees/BaseDonnees";
import { cheminTemporaire, supprimerCompagnons, supprimerSiPresent } from "./copieAtomique";
import { sauvegarder } from "./sauvegardes";
import type { Sauvegarde } from "./sauvegardes";
import { refusFichierVelmor } from "./fichierVelmor";

export const texteSecuriteManquante =
  "La copie de sécurité de l'état actuel n'a pas pu être faite : rien n'a été restauré.";
export const texteCopieIllisible = "Cette copie est illisible ou abîmée : rien n'a été modifié.";
export const texteCopieRefusee = "Cette copie ne peut pas remplacer le fichier de données : rien n'a été restauré.";
export const texteBaseOccupee = "La base est occupée : rien n'a été restauré. Réessayez dans un instant.";
export const texteRedemarrer =
  "La restauration s'est arrêtée après la fermeture du fichier de données : redémarrez Velmor pour le rouvrir.";

// Once closed, the data file stays closed until the page starts again: every
// later action would fail, so the teacher is told to restart.
function echecApresFermeture(echec: unknown): Error {
  const brut = texteEchec(echec);
  const explique = expliquerEchec(brut);
  return new Error(`${texteRedemarrer}${explique === brut ? separateurDetail : " "}${explique}`);
}

// Everything the log holds goes into the file before the log is removed.
async function viderJournal(base: BaseDonnees): Promise<void> {
  const [etat] = await base.select<{ busy: number }>("PRAGMA wal_checkpoint(TRUNCATE)");
  if (etat && etat.busy !== 0) throw new Error(texteBaseOccupee);
}

export async function restaurer(base: BaseDonnees, chemin: string, sauvegarde: Sauvegarde): Promise<void> {
  // Taken out of the folder first: the safety copy's rotation, or a copy
  // made in the same second, could otherwise remove the chosen one.
  const choisie = cheminTemporaire(chemin);
  try {
    await copyPath(sauvegarde.chemin, choisie);
    // The same check as a file opened, and SQLite's page check: a copy that
    // could not be opened must never take the data file's place.
    const refus = await refusFichierVelmor(choisie, { integrite: true });
    if (refus !== null) {
      throw new Error(
        refus.genre === "illisible" || refus.genre === "vide"
          ? texteCopieIllisible
          : `${texteCopieRefusee} ${refus.texte}`,
      );
    }
    const securite = await sauvegarder(base, chemin);
    if (!(await pathExists(securite))) throw new Error(texteSecuriteManquante);
    await viderJournal(base);
    await base.fermer();
    try {
      await supprimerCompagnons(chemin);
      await copyPath(choisie, chemin);
    } catch (echec) {
      throw echecApresFermeture(echec);
    }
  } finally {
    await supprimerSiPresent(choisie).catch(() => undefined);
    await supprimerCompagnons(choisie).catch(() => undefined);
  }
}
