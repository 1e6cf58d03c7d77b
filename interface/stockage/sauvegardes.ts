// Rotating copies of the data file in the folder "sauvegardes" beside it.

import { texteEchec } from "@velmor/core/expliquerEchec";
import { maintenant } from "@velmor/core/horloge";
import { nouvelUuid } from "@velmor/core/uuid";
import {
  fileStatus,
  joinPaths,
  listDirectory,
  makeDirectory,
  parentDirectory,
  pathExists,
  removePath,
  writeText,
} from "../hote/hote";
import type { BaseDonnees } from "../donnees/BaseDonnees";
import type { Sauvegarde } from "../fondation/ServiceMaintenance";
import { copierBaseVers } from "./copieAtomique";

export const dossierSauvegardes = "sauvegardes";
export const sauvegardesConservees = 10;
export const cleFrequenceSauvegarde = "sauvegarde.frequence";

export type { Sauvegarde };

export async function dossierDesSauvegardes(chemin: string): Promise<string> {
  const dossier = await joinPaths(await parentDirectory(chemin), dossierSauvegardes);
  if (!(await pathExists(dossier))) await makeDirectory(dossier, { recursive: true });
  return dossier;
}

export interface DossierCopies {
  dossier: string;
  ecrivable: boolean;
  // The host's text of the failed probe write.
  detail: string | null;
}

export const prefixeSonde = ".velmor-sonde-";

// Whether a copy could be written: a small file is written where the copies
// go and removed again. The mode bits would lie for root and for a read-only
// mount. A missing folder is probed through its parent, where the copy
// would create it; a file of that name stops both the probe and the copy.
export async function sonderDossierCopies(chemin: string): Promise<DossierCopies> {
  const parent = await parentDirectory(chemin);
  const dossier = await joinPaths(parent, dossierSauvegardes);
  const sonde = await joinPaths((await pathExists(dossier)) ? dossier : parent, prefixeSonde + nouvelUuid());
  try {
    await writeText(sonde, "");
  } catch (echec) {
    return { dossier, ecrivable: false, detail: texteEchec(echec) };
  }
  // Left behind, it is removed at the next opening.
  await removePath(sonde).catch(() => undefined);
  return { dossier, ecrivable: true, detail: null };
}

export function estNomDeCopie(nom: string): boolean {
  return nom.startsWith("velmor-") && nom.endsWith(".db");
}

// UTC, so that names sort in time order whatever the machine's zone.
export function nomDeCopie(instant: Date): string {
  const iso = instant.toISOString();
  return `velmor-${iso.slice(0, 10)}-${iso.slice(11, 13)}${iso.slice(14, 16)}${iso.slice(17, 19)}.db`;
}

function plusRecentesDabord(a: Sauvegarde, b: Sauvegarde): number {
  return b.nom.localeCompare(a.nom);
}

export async function listerSauvegardes(chemin: string): Promise<Sauvegarde[]> {
  const dossier = await dossierDesSauvegardes(chemin);
  const entrees = (await listDirectory(dossier)).filter((e) => e.isFile && estNomDeCopie(e.name));
  const copies = await Promise.all(
    entrees.map(async ({ name }): Promise<Sauvegarde> => {
      const cheminCopie = await joinPaths(dossier, name);
      try {
        const statut = await fileStatus(cheminCopie);
        return { nom: name, chemin: cheminCopie, taille: statut.size, modifie: statut.mtime };
      } catch {
        return { nom: name, chemin: cheminCopie, taille: 0, modifie: null };
      }
    }),
  );
  return copies.sort(plusRecentesDabord);
}

export async function sauvegarder(base: BaseDonnees, chemin: string): Promise<string> {
  const dossier = await dossierDesSauvegardes(chemin);
  const nom = nomDeCopie(maintenant());
  const cible = await joinPaths(dossier, nom);
  // A copy made in the same second replaces the earlier one in one step.
  await copierBaseVers(base, cible);
  // The new copy always stays, whatever the other names say (a clock set
  // back, copies brought from another machine): nine others with it.
  const autres = (await listerSauvegardes(chemin)).filter((s) => s.nom !== nom);
  for (const ancienne of autres.slice(sauvegardesConservees - 1)) await removePath(ancienne.chemin);
  return cible;
}

export async function sauvegardeQuotidienne(base: BaseDonnees, chemin: string): Promise<void> {
  const prefixe = `velmor-${maintenant().toISOString().slice(0, 10)}`;
  const copies = await listerSauvegardes(chemin);
  if (!copies.some((s) => s.nom.startsWith(prefixe))) await sauvegarder(base, chemin);
}
