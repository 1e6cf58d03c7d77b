// The lock file beside the data file: rewritten every 20 s while this
// instance has the file open, alive for another instance while its last
// heartbeat is younger than 90 s. It also names the boot of the computer and
// the process that wrote it: during that same boot, a lock whose process has
// ended is known stale at once (a crash, a pulled-out drive), however fresh.
// A heartbeat that finds another instance's lock in place of ours leaves it
// there: that instance holds the file now.

import { maintenant } from "@velmor/core/horloge";
import { identiteInstance, pathExists, processusVivant, readText, removePath, writeText } from "../hote/hote";
import { jetonInstance } from "./jetonInstance";
import { minuterie } from "./minuterie";
import type { Arret } from "./minuterie";

export interface Verrou {
  ouvertA: string;
  battement: string;
  jeton: string;
  // Absent from the locks of versions that did not write them.
  poste?: string;
  processus?: string;
}

export const suffixeVerrou = ".verrou";
export const dureeVieVerrou = 90000;
export const periodeBattement = 20000;

export function cheminVerrou(chemin: string): string {
  return chemin + suffixeVerrou;
}

const formeInstant = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

// Only the exact form the lock is written in counts as a time: Date.parse
// alone takes "12345" for the year 12345 and rolls 2025-02-30 over.
export function lireInstant(texte: unknown): number | null {
  if (typeof texte !== "string" || !formeInstant.test(texte)) return null;
  const ms = Date.parse(texte);
  if (!Number.isFinite(ms) || new Date(ms).toISOString() !== texte) return null;
  return ms;
}

export async function lireVerrouEtranger(chemin: string): Promise<Verrou | null> {
  const fichier = cheminVerrou(chemin);
  if (!(await pathExists(fichier))) return null;
  let verrou: Verrou;
  try {
    const objet: unknown = JSON.parse(await readText(fichier));
    if (typeof objet !== "object" || objet === null || Array.isArray(objet)) return null;
    const { ouvertA, battement, jeton, poste, processus } = objet as Record<string, unknown>;
    if (jeton === jetonInstance()) return null;
    const instant = lireInstant(battement);
    if (instant === null) return null;
    const age = maintenant().getTime() - instant;
    if (!(age < dureeVieVerrou)) return null;
    verrou = {
      ouvertA: typeof ouvertA === "string" ? ouvertA : "",
      battement: battement as string,
      jeton: typeof jeton === "string" ? jeton : "",
    };
    if (typeof poste === "string" && poste !== "") verrou.poste = poste;
    if (typeof processus === "string" && processus !== "") verrou.processus = processus;
  } catch {
    return null;
  }
  return (await processusTermine(verrou)) ? null : verrou;
}

// Only a lock of this very boot of this computer can be checked against its
// process: computers cloned from one image share the machine id, and their
// pids mean nothing here. Older versions named the machine id alone, which is
// never this boot's name. When the host cannot tell (an empty name), the
// heartbeat alone decides, as for any other lock: a file that may be in use
// is not opened on a guess.
async function processusTermine(verrou: Verrou): Promise<boolean> {
  if (verrou.poste === undefined || verrou.processus === undefined) return false;
  try {
    const ici = await identiteInstance();
    if (verrou.poste !== ici.poste) return false;
    return !(await processusVivant(verrou.processus));
  } catch {
    return false;
  }
}

export type Liberer = () => Promise<void>;

async function verrouDUnAutre(fichier: string): Promise<boolean> {
  try {
    const objet: unknown = JSON.parse(await readText(fichier));
    if (typeof objet !== "object" || objet === null) return false;
    const { jeton } = objet as Record<string, unknown>;
    return typeof jeton === "string" && jeton !== jetonInstance();
  } catch {
    return false;
  }
}

// What else runs at each heartbeat; set once the file is open (the check
// that the open file is still the one at its path).
export interface Battement {
  verifierFichier: (() => void) | null;
  // Told once that a heartbeat found another instance's token in the lock
  // file (at the next heartbeat when set later); none is written after it.
  verrouPris?: (() => void) | null;
  // True once the open file is no longer the one at its path: no heartbeat
  // is written beside that path any more (after a lazy unmount it is the
  // bare mount point, on the computer's own disk).
  fichierChange?: () => boolean;
}

export async function prendreVerrou(
  chemin: string,
  battement: Battement = { verifierFichier: null },
): Promise<Liberer> {
  const fichier = cheminVerrou(chemin);
  const { poste, processus } = await identiteInstance();
  const ouvertA = maintenant().toISOString();
  const ecrire = (battement: string): Promise<void> =>
    writeText(fichier, JSON.stringify({ ouvertA, battement, jeton: jetonInstance(), poste, processus }));

  await ecrire(ouvertA);

  // Read, then written: not one step. A lock put there in between is
  // written over, and its instance is the one that gives way.
  let cede = false;
  let signale = false;
  // The page may set its listener later than the heartbeat that saw it: it
  // listens only once the file is open.
  const signaler = (): void => {
    if (!cede || signale || !battement.verrouPris) return;
    signale = true;
    battement.verrouPris();
  };
  const battre = async (): Promise<void> => {
    if (!(await verrouDUnAutre(fichier))) return ecrire(maintenant().toISOString());
    cede = true;
    signaler();
  };

  const enVol = new Set<Promise<void>>();
  let arreter: Arret | null = minuterie().repeter(() => {
    if (!cede && !battement.fichierChange?.()) {
      const ecriture = battre().catch(() => undefined);
      enVol.add(ecriture);
      void ecriture.then(() => enVol.delete(ecriture));
    }
    signaler();
    battement.verifierFichier?.();
  }, periodeBattement);

  let liberation: Promise<void> | null = null;
  return () => {
    liberation ??= (async () => {
      arreter?.();
      arreter = null;
      // A heartbeat still on its way would put the file back after us.
      await Promise.all([...enVol]);
      // The file at the path may have been replaced under the program, and
      // another instance may hold that one: its lock stays.
      if (!(await verrouDUnAutre(fichier))) await removePath(fichier).catch(() => undefined);
    })();
    return liberation;
  };
}
