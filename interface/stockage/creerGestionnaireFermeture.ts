// The window's close request once a data file is open: the first request
// keeps the window and, once the teacher agreed to drop edits not saved (if
// any), makes the closing copy when the setting asks for it, gives the lock
// back and destroys the window; a request arriving while that runs is left
// to its default, which destroys the window at once. A request arriving
// while the question is open keeps the window and the question.

import type { CloseAttempt } from "../hote/hote";

export interface TravailFermeture {
  // True at once when no screen holds edits not saved; else the teacher's answer.
  confirmerSortie(): true | Promise<boolean>;
  lireFrequence(): Promise<string | null>;
  sauvegarder(): Promise<unknown>;
  liberer(): Promise<void>;
  detruire(): Promise<void>;
}

export function creerGestionnaireFermeture(travail: TravailFermeture): (attempt: CloseAttempt) => Promise<void> {
  let commence = false;
  let enQuestion = false;
  return async (attempt) => {
    if (commence) return;
    attempt.preventDefault();
    if (enQuestion) return;
    const sortir = travail.confirmerSortie();
    if (sortir !== true) {
      enQuestion = true;
      try {
        if (!(await sortir)) return;
      } finally {
        enQuestion = false;
      }
    }
    commence = true;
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
