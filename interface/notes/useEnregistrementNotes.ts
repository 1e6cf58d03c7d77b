import { useCallback, useRef } from "react";
import { useDepots } from "../donnees/ContexteDepots";
import { useAction } from "../fondation/useAction";

export type EnregistrerNote = (evaluationId: number, etudiantId: number, valeur: number | null) => void;

interface Commit {
  evaluationId: number;
  etudiantId: number;
  valeur: number | null;
}

export interface EnregistrementNotes {
  enregistrerNote: EnregistrerNote;
  erreur: string | null;
}

// Marks are saved one at a time in commit order, each followed by its
// reload. useAction alone would drop a commit made while the previous save
// runs; here it waits in the list instead.
export function useEnregistrementNotes(recharger: () => Promise<void>): EnregistrementNotes {
  const depots = useDepots();
  const { executer, erreur } = useAction();
  const enAttente = useRef<Commit[]>([]);
  // A ref, not state: two commits in one tick must not start two drains.
  const vidange = useRef(false);
  const dernier = useRef({ depots, recharger });
  dernier.current = { depots, recharger };

  const enregistrerNote = useCallback<EnregistrerNote>(
    (evaluationId, etudiantId, valeur) => {
      enAttente.current.push({ evaluationId, etudiantId, valeur });
      if (vidange.current) return;
      vidange.current = true;
      void (async () => {
        try {
          for (let commit = enAttente.current.shift(); commit; commit = enAttente.current.shift()) {
            const { evaluationId: e, etudiantId: s, valeur: v } = commit;
            await executer(async () => {
              await dernier.current.depots.notes.enregistrer(e, s, v);
              await dernier.current.recharger();
            });
          }
        } finally {
          vidange.current = false;
        }
      })();
    },
    [executer],
  );

  return { enregistrerNote, erreur };
}
