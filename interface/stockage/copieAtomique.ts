// Writing a database image so that its final name only ever holds a whole
// file: VACUUM INTO a temporary name, then the host's copy, which replaces
// its target atomically.

import { nouvelUuid } from "@velmor/core/uuid";
import { copyPath, pathExists, removePath } from "../hote/hote";
import type { BaseDonnees } from "../donnees/BaseDonnees";

// Never of the form velmor-*.db, so a listing of the copies ignores it.
export function cheminTemporaire(cible: string): string {
  return `${cible}.${nouvelUuid()}.tmp`;
}

export async function supprimerSiPresent(chemin: string): Promise<void> {
  if (await pathExists(chemin)) await removePath(chemin);
}

export const suffixesCompagnons = ["-wal", "-shm", "-journal"] as const;

// A stale journal or write-ahead log beside a file that is replaced would be
// replayed into it at the next opening.
export async function supprimerCompagnons(chemin: string): Promise<void> {
  for (const suffixe of suffixesCompagnons) await supprimerSiPresent(chemin + suffixe);
}

export async function copierBaseVers(
  base: BaseDonnees,
  cible: string,
  avantMiseEnPlace?: () => Promise<void>,
): Promise<void> {
  const temporaire = cheminTemporaire(cible);
  try {
    // Bound, not spliced into the statement: paths may hold quotes.
    await base.execute("VACUUM INTO ?", [temporaire]);
    await avantMiseEnPlace?.();
    await copyPath(temporaire, cible);
  } finally {
    // Missing when the copy failed early: that failure is the one to report.
    await removePath(temporaire).catch(() => undefined);
    // A VACUUM INTO cut short (a full disk) leaves its journal beside it.
    await supprimerCompagnons(temporaire).catch(() => undefined);
  }
}
