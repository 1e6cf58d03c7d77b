// Numbers as the teacher reads and types them: the plain decimal form (no
// exponent, as String(1e-7) would give) and marks typed in decimal notation.

// The shortest text that reads back as `n`, written without exponent:
// 30, 22.5, 0.0000001. -0 is written 0.
export function nombreSimple(n: number): string {
  const texte = String(n + 0);
  const forme = /^(-?)(\d)(?:\.(\d+))?e([+-]\d+)$/.exec(texte);
  if (!forme) return texte;
  const [, signe = "", tete = "", queue = "", puissance = "0"] = forme;
  const chiffres = tete + queue;
  const exposant = Number(puissance);
  if (exposant < 0) return `${signe}0.${"0".repeat(-exposant - 1)}${chiffres}`;
  const entiers = exposant + 1;
  if (chiffres.length <= entiers) return signe + chiffres + "0".repeat(entiers - chiffres.length);
  return `${signe}${chiffres.slice(0, entiers)}.${chiffres.slice(entiers)}`;
}

// The plain form as the interface and documents show it, with the decimal
// comma: coefficients "1,5", "2"; scales "20".
export function nombreFrancais(n: number): string {
  return nombreSimple(n).replace(".", ",");
}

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

// True when a typed text holds something that is not a number.
export function saisieIllisible(texte: string): boolean {
  const lu = lireSaisieDecimale(texte);
  return !lu.vide && lu.valeur === null;
}
