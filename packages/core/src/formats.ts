// Number texts. Never Intl or toLocaleString: they put U+202F in numbers.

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
  return texte.replace(".", ",");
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
