// Writes the open database to a new place and makes it the data file of the
// next start. The old file stays where it was, with its copies; its lock is
// given back, or it would keep the file "in use" for a minute and a half.

import type { BaseDonnees } from "../donnees/BaseDonnees";
import { copierBaseVers, supprimerCompagnons } from "./copieAtomique";
import { memoriserEmplacement } from "./emplacement";
import { memeFichier } from "./memeFichier";
import { lireVerrouEtranger } from "./verrou";
import type { Liberer } from "./verrou";

export const texteCibleOuverte =
  "Ce fichier est la base ouverte elle-même : choisissez un autre emplacement. Rien n'a été modifié.";
export const texteCibleVerrouillee =
  "Ce fichier est ouvert par une autre instance de Velmor : choisissez un autre emplacement. Rien n'a été modifié.";

// `cheminOuvert` is the open data file: Linux lets a file in use be replaced
// under the open connection, which would lose it. `libererAncien` gives back
// its lock.
export async function deplacer(
  base: BaseDonnees,
  nouveauChemin: string,
  cheminOuvert: string,
  libererAncien: Liberer,
): Promise<void> {
  if (await memeFichier(cheminOuvert, nouveauChemin)) throw new Error(texteCibleOuverte);
  if ((await lireVerrouEtranger(nouveauChemin)) !== null) throw new Error(texteCibleVerrouillee);
  await copierBaseVers(base, nouveauChemin, () => supprimerCompagnons(nouveauChemin));
  await memoriserEmplacement(nouveauChemin);
  // The page reloads next; the old file's connections must not linger in the
  // host, which keeps them across a reload.
  await base.fermer().catch(() => undefined);
  await libererAncien();
}
