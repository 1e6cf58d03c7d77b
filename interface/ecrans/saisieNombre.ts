// The records forms' number fields hold text, read with the shared reader.
import { lireSaisieDecimale } from "@velmor/core/notationDecimale";

// The number of a text; `defaut` when it is empty or not a number.
export function nombreDe(texte: string, defaut: number): number;
export function nombreDe(texte: string, defaut: null): number | null;
export function nombreDe(texte: string, defaut: number | null): number | null {
  const lu = lireSaisieDecimale(texte);
  return lu.vide ? defaut : (lu.valeur ?? defaut);
}
