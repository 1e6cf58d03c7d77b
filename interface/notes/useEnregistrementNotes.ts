import { useCallback, useRef, useState } from "react";
import { flushSync } from "react-dom";
import { useDepots } from "../donnees/ContexteDepots";
import { messageErreur } from "../fondation/useAction";
import { useDernier } from "../fondation/useDernier";
import type { NoterEnMemoire } from "../fondation/useDonneesCours";

// Resolves once the mark is written (true) or refused (false).
export type EnregistrerNote = (evaluationId: number, etudiantId: number, valeur: number | null) => Promise<boolean>;

export interface EchecNote {
  evaluationId: number;
  etudiantId: number;
  // What the teacher typed and the file did not take.
  valeur: number | null;
  cause: string;
}

interface Commit {
  evaluationId: number;
  etudiantId: number;
  valeur: number | null;
  fin: (ecrite: boolean) => void;
}

export interface EnregistrementNotes {
  enregistrerNote: EnregistrerNote;
  // The cells whose last write failed, by `cleNote`, until one succeeds.
  echecs: ReadonlyMap<string, EchecNote>;
}

export const cleNote = (evaluationId: number, etudiantId: number) => `${evaluationId}-${etudiantId}`;

// Marks are saved one at a time in commit order; a commit made while the
// previous save runs waits in the list. A mark the file took is put in the
// course in memory (its row's results, the course's figures), never before:
// reading the whole course again for it would cost every row.
export function useEnregistrementNotes(noter: NoterEnMemoire): EnregistrementNotes {
  const depots = useDepots();
  const [echecs, setEchecs] = useState<ReadonlyMap<string, EchecNote>>(() => new Map());
  const enAttente = useRef<Commit[]>([]);
  // A ref, not state: two commits in one tick must not start two drains.
  const vidange = useRef(false);
  const dernier = useDernier({ depots, noter });

  const vider = useCallback(async () => {
    try {
      for (let commit = enAttente.current.shift(); commit; commit = enAttente.current.shift()) {
        const { evaluationId, etudiantId, valeur, fin } = commit;
        const cle = cleNote(evaluationId, etudiantId);
        try {
          await dernier.current.depots.notes.enregistrer(evaluationId, etudiantId, valeur);
        } catch (echec) {
          const cause = messageErreur(echec);
          setEchecs((avant) => new Map(avant).set(cle, { evaluationId, etudiantId, valeur, cause }));
          fin(false);
          continue;
        }
        // Drawn at once: the row's new results go out with the frame that
        // shows the focus moved on, rather than a frame after it.
        flushSync(() => {
          setEchecs((avant) => {
            if (!avant.has(cle)) return avant;
            const apres = new Map(avant);
            apres.delete(cle);
            return apres;
          });
          dernier.current.noter(evaluationId, etudiantId, valeur);
        });
        fin(true);
      }
    } finally {
      vidange.current = false;
    }
  }, [dernier]);

  const enregistrerNote = useCallback<EnregistrerNote>(
    (evaluationId, etudiantId, valeur) =>
      new Promise<boolean>((fin) => {
        enAttente.current.push({ evaluationId, etudiantId, valeur, fin });
        if (vidange.current) return;
        vidange.current = true;
        void vider();
      }),
    [vider],
  );

  return { enregistrerNote, echecs };
}
