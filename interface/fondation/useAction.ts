import { useCallback, useRef, useState } from "react";
import { expliquerEchec, texteEchec } from "@velmor/core/expliquerEchec";

export interface Action {
  enCours: boolean;
  erreur: string | null;
  executer: (action: () => Promise<unknown>) => Promise<void>;
  effacerErreur: () => void;
}

// Host failures arrive as plain text, page failures as Error objects; the
// common causes get a French sentence before the host's text.
export function messageErreur(echec: unknown): string {
  return expliquerEchec(texteEchec(echec));
}

export function useAction(): Action {
  const [enCours, setEnCours] = useState(false);
  const [erreur, setErreur] = useState<string | null>(null);
  // A ref, not the state: two clicks in the same tick both see the state
  // before React re-renders, and the second must still be dropped.
  const occupe = useRef(false);

  const executer = useCallback(async (action: () => Promise<unknown>) => {
    if (occupe.current) return;
    occupe.current = true;
    setEnCours(true);
    setErreur(null);
    try {
      await action();
    } catch (echec) {
      setErreur(messageErreur(echec));
    } finally {
      occupe.current = false;
      setEnCours(false);
    }
  }, []);

  const effacerErreur = useCallback(() => setErreur(null), []);

  return { enCours, erreur, executer, effacerErreur };
}
