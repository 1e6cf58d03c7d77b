// One Unicode form for every text kept. "é" typed and "e" + U+0301 copied
// from a PDF are the same name: both are stored composed (NFC). Copying also
// leaves invisible characters at the ends of a field (a byte-order mark at the
// start of a file, a zero-width space from a web page): they are dropped
// there, never inside a word, where a joiner may be part of the writing.

// Byte-order mark, zero-width space, non-joiner, joiner and word joiner, as
// the inside of a character class.
export const caracteresInvisibles = "\\u200B-\\u200D\\u2060\\uFEFF";

const invisible = new RegExp(`[${caracteresInvisibles}]`, "u");
const bordDebut = new RegExp(`^[\\p{White_Space}${caracteresInvisibles}]+`, "u");
const bordFin = new RegExp(`[\\p{White_Space}${caracteresInvisibles}]+$`, "u");

// An end made of blanks only is left to the caller (the forms trim, a text
// may keep its indentation); one that holds an invisible character goes
// whole, with the blanks around it.
const sansBordInvisible = (bord: string) => (invisible.test(bord) ? "" : bord);

export function texteNormalise(texte: string): string {
  return texte.normalize("NFC").replace(bordDebut, sansBordInvisible).replace(bordFin, sansBordInvisible);
}

// The Turkish dotted capital İ lower-cases to "i" + U+0307 in the default
// case mapping, where "i" alone is its small form (the dot would be drawn
// twice, and "İSMAİL" would not meet "İsmail"). Keeps the text's length.
const iPointe = /\u0130/gu;
export function enMinuscules(texte: string): string {
  return texte.replace(iPointe, "i").toLowerCase();
}

// A dot above left on a small "i" (from an earlier lower-casing) is dropped.
const pointSurI = /(?<=i)\u0307/gu;
export function sansPointSurI(texte: string): string {
  return texte.replace(pointSurI, "");
}

// The form in which two texts are compared (duplicates, search): composed and
// lower-cased, so that the stored text, whatever form it was written in, and
// the text typed meet. Accents still count.
export function formeDeComparaison(texte: string): string {
  return sansPointSurI(enMinuscules(texteNormalise(texte))).normalize("NFC");
}
