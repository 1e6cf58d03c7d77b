// The search of the student lists: case is ignored, accents are not (the
// teacher types names as they are spelt).
export function correspondARecherche(texte: string, recherche: string): boolean {
  return texte.toLowerCase().includes(recherche.toLowerCase());
}
