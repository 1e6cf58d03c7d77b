// A number as the teacher reads it, on a screen or in a document: the
// decimal comma, no thousands grouping, no exponent, "-" (hyphen-minus)
// before a negative. Two forms: fixed decimals (`formaterNombre`: marks,
// means, points) and the plain form (`nombreFrancais`: hours, coefficients,
// scales, the text of a number field). Machine files (CSV fields, numeric
// XLSX cells) keep the number itself and never go through here.
// Never Intl or toLocaleString: they put U+202F in numbers.

const virgule = (texte: string) => texte.replace(".", ",");

// The shortest text that reads back as `n`, without the exponent form
// String(1e-7) would give. -0 is written 0.
function formeSimple(n: number): string {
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

// The plain form, no fixed count of decimals: "1,5", "62,5", "20".
export function nombreFrancais(n: number): string {
  return virgule(formeSimple(n));
}

// toFixed rounds on the exact binary value, ties away from zero (2.675 gives
// 2,67), and keeps "-" on a negative that rounds to zero.
export function formaterNombre(n: number, decimales = 2): string {
  let texte: string;
  if (Number.isFinite(n) && Math.abs(n) >= 1e21) {
    // toFixed falls back to exponent form up there; such doubles are integers.
    texte = BigInt(n).toString() + (decimales > 0 ? "." + "0".repeat(decimales) : "");
  } else {
    texte = n.toFixed(decimales);
  }
  return virgule(texte);
}

// "+0,50", "\u22120,25" (minus sign U+2212), "\u2014" for exactly zero.
export function formaterSigne(n: number, decimales = 2): string {
  if (n === 0) return "\u2014";
  if (n < 0) return "\u2212" + formaterNombre(-n, decimales);
  if (n > 0) return "+" + formaterNombre(n, decimales);
  return formaterNombre(n, decimales);
}

// Credited sessions keep their quarters: "2,25", "8,5", "8,0" (one decimal at
// least, a second one only when it is not 0).
export function formaterCreditees(n: number): string {
  const texte = formaterNombre(n, 2);
  return texte.endsWith("0") ? texte.slice(0, -1) : texte;
}
