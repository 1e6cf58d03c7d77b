// "Ouvrir un fichier existant" and its kin: the teacher picks a data file,
// and the start-up runs again on it once its place is remembered.

import { chooseOpenPath } from "../hote/hote";
import type { FiltreDialogue } from "../hote/commandes";
import { messageErreur } from "../fondation/useAction";
import { memoriserEmplacement } from "./emplacement";
import { refusFichierVelmor } from "./fichierVelmor";
import { rechargerPage } from "./rechargerPage";

export const filtreBase: FiltreDialogue = { name: "Base Velmor", extensions: ["db"] };

// Why nothing was opened; `chemin` is the file chosen, if the dialog gave one.
export interface Refus {
  chemin: string | null;
  raison: string;
}

// Null when the dialog was cancelled or the page reloads on the file. A
// refused file leaves the pointer as it was, so the next start is unchanged.
export async function ouvrirFichierExistant(): Promise<Refus | null> {
  let chemin: string | null;
  try {
    chemin = await chooseOpenPath({ multiple: false, directory: false, filters: [filtreBase] });
  } catch (echec) {
    return { chemin: null, raison: messageErreur(echec) };
  }
  if (!chemin) return null;
  const refus = await refusFichierVelmor(chemin);
  if (refus !== null) return { chemin, raison: refus.texte };
  try {
    await memoriserEmplacement(chemin);
  } catch (echec) {
    return { chemin, raison: messageErreur(echec) };
  }
  rechargerPage();
  return null;
}
