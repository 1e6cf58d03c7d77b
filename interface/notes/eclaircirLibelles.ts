import { policeChiffres } from "./policeChiffres";

// Which chart labels can be written without running into each other: a
// semester of sessions or a /100 histogram puts more labels in a row than
// the 440 units of a chart hold.

// A text's box in view-box units, around its anchor point.
export interface BoiteTexte {
  x: number;
  // Baseline of the text.
  y: number;
  largeur: number;
  hauteur: number;
}

// The centre of a text of width `largeur` near `x`, moved just enough for
// the text to stay inside a chart `cadre` units wide (1 unit from its edges).
export function centreDansCadre(x: number, largeur: number, cadre: number): number {
  return Math.min(cadre - 1 - largeur / 2, Math.max(1 + largeur / 2, x));
}

// A centred text at (x, y): its box.
export function boiteCentree(texte: string, x: number, y: number, taille: number): BoiteTexte {
  return { x, y, largeur: policeChiffres.largeur(texte, taille), hauteur: taille };
}

const marge = 2;

function chevauchent(a: BoiteTexte, b: BoiteTexte): boolean {
  const ecartX = Math.abs(a.x - b.x) * 2 < a.largeur + b.largeur + 2 * marge;
  const ecartY = Math.abs(a.y - b.y) < (a.hauteur + b.hauteur) / 2 + marge;
  return ecartX && ecartY;
}

// Left to right, a label is kept when it runs into none of those kept before.
export function libellesSansChevauchement(boites: readonly (BoiteTexte | null)[]): boolean[] {
  const gardees: BoiteTexte[] = [];
  return boites.map((b) => {
    if (b === null || gardees.some((g) => chevauchent(g, b))) return false;
    gardees.push(b);
    return true;
  });
}

// Labels of one row `espacement` apart, the widest `largeur` wide: every
// `pas`-th is written.
export function pasLibelles(espacement: number, largeur: number): number {
  if (!(espacement > 0)) return 1;
  return Math.max(1, Math.ceil((largeur + marge) / espacement));
}
