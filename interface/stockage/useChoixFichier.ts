import { useState } from "react";
import type { Refus } from "./ouvrirFichierExistant";

// A start-up screen's "choose a file" button: the refusal it gives stays
// shown until the next choice.
export function useChoixFichier(choisir: () => Promise<Refus | null>): { refus: Refus | null; choisir: () => void } {
  const [refus, setRefus] = useState<Refus | null>(null);
  const lancer = async () => {
    setRefus(null);
    setRefus(await choisir());
  };
  return { refus, choisir: () => void lancer() };
}
