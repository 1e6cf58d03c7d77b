// A number input as typed. WebKitGTK's number inputs follow the en-US
// notation: "0,5" leaves `value` empty with `validity.badInput` set, which
// must not read as an emptied field (it would store 0 or nothing).

export interface SaisieNombre {
  texte: string;
  illisible: boolean;
}

export const saisie = (texte: string): SaisieNombre => ({ texte, illisible: false });

export function lireSaisie(champ: { value: string; validity: { badInput: boolean } }): SaisieNombre {
  // The text stays empty so that the controlled input keeps what was typed.
  if (champ.validity.badInput) return { texte: "", illisible: true };
  return saisie(champ.value);
}

// The number of a readable text; `defaut` when it is empty or not a number.
export function nombreDe(texte: string, defaut: number): number;
export function nombreDe(texte: string, defaut: null): number | null;
export function nombreDe(texte: string, defaut: number | null): number | null {
  if (texte.trim() === "") return defaut;
  const n = Number(texte);
  if (!Number.isFinite(n)) return defaut;
  return n === 0 ? 0 : n;
}
