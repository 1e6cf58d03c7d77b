// The window's close request once a data file is open: the first request
// keeps the window and, once the teacher agreed to drop edits not saved (if
// any), makes the closing copy when the setting asks for it, gives the lock
// back and destroys the window; a request arriving while that runs is left
// to its default, which destroys the window at once. A request arriving
// while the question is open keeps the window and the question. When the
// data file changed under the program, the rescue copy takes the place of
// the closing copy, and the window waits until the teacher has read where
// it is; so it does when the closing copy fails, saying why.

import type { CloseAttempt } from "../hote/hote";
import { messageErreur } from "../fondation/useAction";

export interface TravailFermeture {
  // True at once when no screen holds edits not saved; else the teacher's answer.
  confirmerSortie(): true | Promise<boolean>;
  lireFrequence(): Promise<string | null>;
  sauvegarder(): Promise<unknown>;
  // True when the file changed under the program, once its rescue copy has
  // ended (whatever its outcome, which the frame shows).
  secourir(): Promise<boolean>;
  // Settles once the teacher has read what went wrong: the change of the
  // file (null), or why the closing copy failed.
  attendreLecture(echecCopie: string | null): Promise<void>;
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
    if (await travail.secourir().catch(() => false)) {
      await travail.attendreLecture(null);
    } else {
      let copier = false;
      try {
        copier = ((await travail.lireFrequence()) ?? "fermeture") === "fermeture";
      } catch {
        // The setting cannot be read: the window closes without its copy.
      }
      if (copier) {
        try {
          await travail.sauvegarder();
        } catch (echec) {
          await travail.attendreLecture(messageErreur(echec));
        }
      }
    }
    // Released even when the setting could not be read: a lock left behind
    // would show the locked screen at the next start.
    await travail.liberer();
    await travail.detruire().catch(() => undefined);
  };
}
