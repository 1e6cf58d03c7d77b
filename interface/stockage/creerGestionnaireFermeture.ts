// The window's close request once a data file is open: the first request
// keeps the window, makes the closing copy when the setting asks for it,
// gives the lock back and destroys the window; a request arriving while
// that runs is left to its default, which destroys the window at once.

import type { CloseAttempt } from "../hote/hote";

export interface TravailFermeture {
  lireFrequence(): Promise<string | null>;
  sauvegarder(): Promise<unknown>;
  liberer(): Promise<void>;
  detruire(): Promise<void>;
}

export function creerGestionnaireFermeture(travail: TravailFermeture): (attempt: CloseAttempt) => Promise<void> {
  let commence = false;
  return async (attempt) => {
    if (commence) return;
    commence = true;
    attempt.preventDefault();
    try {
      if (((await travail.lireFrequence()) ?? "fermeture") === "fermeture") await travail.sauvegarder();
    } catch {
      // Best effort: the window closes without its copy.
    }
    // Released even when the setting could not be read: a lock left behind
    // would show the locked screen at the next start.
    await travail.liberer();
    await travail.detruire().catch(() => undefined);
  };
}
