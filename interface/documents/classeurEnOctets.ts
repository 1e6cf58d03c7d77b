// Workbooks are only written: nothing here reads a spreadsheet.
import { utils, write } from "xlsx";

// A text, a number, or "" for an empty cell (never null: SheetJS would leave
// the cell out).
export type Cellule = string | number;

export interface Feuille {
  nom: string;
  lignes: readonly (readonly Cellule[])[];
}

// The 31-character cut is the length limit of sheet names.
export function classeurEnOctets(feuilles: readonly Feuille[]): Uint8Array {
  const classeur = utils.book_new();
  for (const feuille of feuilles) {
    const cellules = feuille.lignes.map((ligne) => [...ligne]);
    utils.book_append_sheet(classeur, utils.aoa_to_sheet(cellules), feuille.nom.slice(0, 31));
  }
  const octets: ArrayBuffer = write(classeur, { type: "array", bookType: "xlsx" });
  return new Uint8Array(octets);
}
