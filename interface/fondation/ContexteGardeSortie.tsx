import { createContext, useContext, useLayoutEffect, useState, useSyncExternalStore } from "react";
import type { ReactNode } from "react";
import type { GardeSortie } from "./gardeSortie";
import { Bouton } from "./kit/Bouton";
import { Modale } from "./kit/Modale";

export const ContexteGardeSortie = createContext<GardeSortie | null>(null);

// The question is shown here, whichever way out asked it.
export function FournisseurGardeSortie({ garde, children }: { garde: GardeSortie; children?: ReactNode }) {
  return (
    <ContexteGardeSortie.Provider value={garde}>
      {children}
      <QuestionSortie garde={garde} />
    </ContexteGardeSortie.Provider>
  );
}

export function useGardeSortie(): GardeSortie {
  const garde = useContext(ContexteGardeSortie);
  if (!garde) throw new Error("useGardeSortie appelé hors du FournisseurGardeSortie");
  return garde;
}

// A screen's edits not saved yet: `texte` says what leaving would drop, null
// while there is nothing. Registered during the commit, so that a way out
// taken right after a keystroke already knows of it.
export function useModificationsNonEnregistrees(texte: string | null): void {
  const garde = useGardeSortie();
  // This screen's own key, the same at every render.
  const [source] = useState(() => ({}));
  useLayoutEffect(() => {
    garde.signaler(source, texte);
    return () => garde.signaler(source, null);
  }, [garde, source, texte]);
}

export const titreQuestionSortie = "Quitter sans enregistrer ?";

function QuestionSortie({ garde }: { garde: GardeSortie }) {
  const texte = useSyncExternalStore(garde.abonner, garde.question);
  if (texte === null) return null;
  // Staying comes first: it takes the focus, so Enter keeps what was typed.
  return (
    <Modale
      titre={titreQuestionSortie}
      onFermer={() => garde.repondre(false)}
      pied={
        <>
          <Bouton variante="sec" onClick={() => garde.repondre(false)}>
            Rester sur la page
          </Bouton>
          <Bouton variante="danger" onClick={() => garde.repondre(true)}>
            Quitter sans enregistrer
          </Bouton>
        </>
      }
    >
      <p style={{ margin: 0 }}>{texte}</p>
    </Modale>
  );
}
