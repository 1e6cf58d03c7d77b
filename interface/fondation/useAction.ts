import { useCallback, useRef, useState } from "react";
import { expliquerEchec, texteEchec } from "@velmor/core/expliquerEchec";
import { coucheDuHaut } from "./kit/useCoucheModale";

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
    // Run while a dialog is open (the screen's add from the paste dialog),
    // its failure is said in that dialog too, which stays open with what
    // was typed: the screen's own message is out of sight and out of reach.
    const dialogue = coucheDuHaut();
    dialogue?.signaler(null);
    try {
      await action();
    } catch (echec) {
      const message = messageErreur(echec);
      setErreur(message);
      if (dialogue?.ouverte()) dialogue.signaler(message);
    } finally {
      occupe.current = false;
      setEnCours(false);
    }
  }, []);

  const effacerErreur = useCallback(() => setErreur(null), []);

  return { enCours, erreur, executer, effacerErreur };
}
