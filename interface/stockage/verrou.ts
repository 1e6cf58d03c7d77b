// The lock file beside the data file: rewritten every 20 s while this
// instance has the file open, alive for another instance while its last
// heartbeat is younger than 90 s.

import { maintenant } from "@velmor/core/horloge";
import { pathExists, readText, removePath, writeText } from "../hote/hote";
import { jetonInstance } from "./jetonInstance";
import { minuterie } from "./minuterie";
import type { Arret } from "./minuterie";

export interface Verrou {
  ouvertA: string;
  battement: string;
  jeton: string;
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
  try {
    const objet: unknown = JSON.parse(await readText(fichier));
    if (typeof objet !== "object" || objet === null || Array.isArray(objet)) return null;
    const { ouvertA, battement, jeton } = objet as Record<string, unknown>;
    if (jeton === jetonInstance()) return null;
    const instant = lireInstant(battement);
    if (instant === null) return null;
    const age = maintenant().getTime() - instant;
    if (!(age < dureeVieVerrou)) return null;
    return {
      ouvertA: typeof ouvertA === "string" ? ouvertA : "",
      battement: battement as string,
      jeton: typeof jeton === "string" ? jeton : "",
    };
  } catch {
    return null;
  }
}

export type Liberer = () => Promise<void>;

export async function prendreVerrou(chemin: string): Promise<Liberer> {
  const fichier = cheminVerrou(chemin);
  const ouvertA = maintenant().toISOString();
  const ecrire = (battement: string): Promise<void> =>
    writeText(fichier, JSON.stringify({ ouvertA, battement, jeton: jetonInstance() }));

  await ecrire(ouvertA);

  const enVol = new Set<Promise<void>>();
  let arreter: Arret | null = minuterie().repeter(() => {
    const ecriture = ecrire(maintenant().toISOString()).catch(() => undefined);
    enVol.add(ecriture);
    void ecriture.then(() => enVol.delete(ecriture));
  }, periodeBattement);

  let liberation: Promise<void> | null = null;
  return () => {
    liberation ??= (async () => {
      arreter?.();
      arreter = null;
      // A heartbeat still on its way would put the file back after us.
      await Promise.all([...enVol]);
      await removePath(fichier).catch(() => undefined);
    })();
    return liberation;
  };
}
