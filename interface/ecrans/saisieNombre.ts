// Number fields of the records forms are text fields read with the shared
// reader: WebKitGTK's number inputs read "4,5" as empty.
import { lireSaisieDecimale } from "@velmor/core/notationDecimale";

export const texteNombreIllisible = "Nombre attendu, par exemple 4,5.";

// True when the text holds something that is not a number.
export function illisible(texte: string): boolean {
  const lu = lireSaisieDecimale(texte);
  return !lu.vide && lu.valeur === null;
}

// The number of a text; `defaut` when it is empty or not a number.
export function nombreDe(texte: string, defaut: number): number;
export function nombreDe(texte: string, defaut: null): number | null;
export function nombreDe(texte: string, defaut: number | null): number | null {
  const lu = lireSaisieDecimale(texte);
  return lu.vide ? defaut : (lu.valeur ?? defaut);
}
