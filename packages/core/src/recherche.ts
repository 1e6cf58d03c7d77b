import { formeDeComparaison } from "./texteNormalise";

// The search of the student lists: case is ignored, accents are not (the
// teacher types names as they are spelt), and neither side's Unicode form
// counts (a name stored decomposed is found by the name typed).
export function correspondARecherche(texte: string, recherche: string): boolean {
  return formeDeComparaison(texte).includes(formeDeComparaison(recherche));
}
