import { useCallback, useRef, useState } from "react";
import { useDepots } from "../donnees/ContexteDepots";
import { messageErreur } from "../fondation/useAction";

// Resolves once the mark is written (true) or refused (false), before the
// reload that follows a write.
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
  // A reload that failed after a mark was written.
  erreur: string | null;
}

export const cleNote = (evaluationId: number, etudiantId: number) => `${evaluationId}-${etudiantId}`;

// Marks are saved one at a time in commit order, each followed by its
// reload; a commit made while the previous save runs waits in the list.
export function useEnregistrementNotes(recharger: () => Promise<void>): EnregistrementNotes {
  const depots = useDepots();
  const [erreur, setErreur] = useState<string | null>(null);
  const [echecs, setEchecs] = useState<ReadonlyMap<string, EchecNote>>(() => new Map());
  const enAttente = useRef<Commit[]>([]);
  // A ref, not state: two commits in one tick must not start two drains.
  const vidange = useRef(false);
  const dernier = useRef({ depots, recharger });
  dernier.current = { depots, recharger };

  const vider = useCallback(async () => {
    try {
      for (let commit = enAttente.current.shift(); commit; commit = enAttente.current.shift()) {
        const { evaluationId, etudiantId, valeur, fin } = commit;
        const cle = cleNote(evaluationId, etudiantId);
        setErreur(null);
        try {
          await dernier.current.depots.notes.enregistrer(evaluationId, etudiantId, valeur);
        } catch (echec) {
          const cause = messageErreur(echec);
          setEchecs((avant) => new Map(avant).set(cle, { evaluationId, etudiantId, valeur, cause }));
          fin(false);
          continue;
        }
        setEchecs((avant) => {
          if (!avant.has(cle)) return avant;
          const apres = new Map(avant);
          apres.delete(cle);
          return apres;
        });
        fin(true);
        try {
          await dernier.current.recharger();
        } catch (echec) {
          setErreur(messageErreur(echec));
        }
      }
    } finally {
      vidange.current = false;
    }
  }, []);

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

  return { enregistrerNote, echecs, erreur };
}
