// Numbers as the teacher types them: marks in decimal notation, any number
// field with a comma or a point. How they are shown is the rule of formats.ts.

import { nombreFrancais } from "./formats";

// A stored mark as its field shows it: "15,5", "12"; nothing for no mark.
export function texteNote(valeur: number | null): string {
  return valeur === null ? "" : nombreFrancais(valeur);
}

// Digits with at most one point, an optional sign and exponent. Number()
// alone would also take "0x10", "Infinity", "" and blanks.
const notation = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i;

// The number of a text in decimal notation (a point, not a comma); null when
// the text is not one or is not finite. -0 reads as 0.
export function lireNotationDecimale(texte: string): number | null {
  if (!notation.test(texte)) return null;
  const n = Number(texte);
  return Number.isFinite(n) ? n + 0 : null;
}

export type LectureDecimale = { vide: true } | { vide: false; valeur: number | null };

// A number as the teacher types it in any number field: a comma or a point
// before the decimals ("4,5", "4.5"), blanks around ignored. Empty, a number,
// or a null `valeur` when the text is not one.
export function lireSaisieDecimale(texte: string): LectureDecimale {
  const propre = texte.trim().replace(",", ".");
  if (propre === "") return { vide: true };
  return { vide: false, valeur: lireNotationDecimale(propre) };
}

// A typed number in the form the teacher reads it: "12.5" becomes "12,5",
// " 4.50 " becomes "4,5". Empty or unreadable text is left as typed.
export function saisieEnFrancais(texte: string): string {
  const lu = lireSaisieDecimale(texte);
  return lu.vide || lu.valeur === null ? texte : nombreFrancais(lu.valeur);
}

// True when a typed text holds something that is not a number.
export function saisieIllisible(texte: string): boolean {
  const lu = lireSaisieDecimale(texte);
  return !lu.vide && lu.valeur === null;
}
