// Where the data file lives: the default place, and the pointer file that
// remembers the place the teacher chose.

import { appDataDirectory, joinPaths, makeDirectory, pathExists, readText, writeText } from "../hote/hote";

export const fichierEmplacement = "emplacement-velmor.txt";
const nomParDefaut = "velmor.db";

export async function cheminParDefaut(): Promise<string> {
  return joinPaths(await appDataDirectory(), nomParDefaut);
}

// Does not look at the data file itself: the start-up decides what a missing
// file means.
export async function cheminCourant(): Promise<string> {
  const dossier = await appDataDirectory();
  const [pointeur, defaut] = await Promise.all([
    joinPaths(dossier, fichierEmplacement),
    joinPaths(dossier, nomParDefaut),
  ]);
  if (await pathExists(pointeur)) {
    const chemin = (await readText(pointeur)).trim();
    if (chemin !== "") return chemin;
  }
  return defaut;
}

export async function memoriserEmplacement(chemin: string): Promise<void> {
  const dossier = await appDataDirectory();
  if (!(await pathExists(dossier))) await makeDirectory(dossier, { recursive: true });
  // The host replaces the file atomically: a reader never finds it empty.
  await writeText(await joinPaths(dossier, fichierEmplacement), chemin);
}
