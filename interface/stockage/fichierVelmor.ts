// Whether a file on disk is a Velmor data file, asked before its place is
// remembered or it replaces the data file: a wrong choice must leave the
// next start, and the data file, as they were.

import { phrasesEchec } from "@velmor/core/expliquerEchec";
import { SqlConnection, pathExists } from "../hote/hote";
import { controlerFichier, refusDeLecture } from "../donnees/controleFichier";
import type { OptionsControle, RefusFichier } from "../donnees/controleFichier";

export { texteBaseEtrangere, texteFichierVide } from "../donnees/controleFichier";
export type { RefusFichier };

// Null for a Velmor data file. The database service would create a missing
// file, so its presence is asked first.
export async function refusFichierVelmor(chemin: string, options: OptionsControle = {}): Promise<RefusFichier | null> {
  let connexion: SqlConnection;
  try {
    if (!(await pathExists(chemin))) return { genre: "illisible", texte: phrasesEchec.introuvable };
    connexion = await SqlConnection.load(`sqlite:${chemin}`);
  } catch (echec) {
    return refusDeLecture(echec);
  }
  try {
    return await controlerFichier(connexion, options);
  } finally {
    await connexion.close().catch(() => false);
  }
}
