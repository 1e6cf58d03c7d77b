import { utils } from "xlsx";
import type { Cellule } from "./classeurEnOctets";

// A text a spreadsheet may take for a formula or split into one (a pasted
// =HYPERLINK(...) name). Leading spaces too: LibreOffice's "trim spaces"
// option drops them before it looks for "=". Numbers are never guarded, so
// -0.5 stays a number.
const DEBUT_DE_FORMULE = /^ *[=+\-@\t\r]/;

// LibreOffice 7.4 keeps "'=..." as the text '=... (apostrophe shown, no
// formula) whatever its import options; the quotes keep a leading tab from
// splitting the field when the tab is also chosen as a separator.
function champTexte(texte: string): string {
  if (DEBUT_DE_FORMULE.test(texte)) return `"'${texte.replace(/"/g, '""')}"`;
  // As SheetJS quotes (a ";", a line feed or a double quote, and the bare
  // ID), and a carriage return, at which a spreadsheet would end the row.
  if (/[;\n\r"]/.test(texte)) return `"${texte.replace(/"/g, '""')}"`;
  return texte === "ID" ? '"ID"' : texte;
}

// Short rows padded to the widest, rows joined by a line feed, numbers in
// SheetJS's general style with a point (its sheet_to_csv form). No BOM.
export function lignesEnCsv(lignes: readonly (readonly Cellule[])[]): string {
  const largeur = lignes.reduce((plus, ligne) => Math.max(plus, ligne.length), 0);
  return lignes
    .map((ligne) =>
      Array.from({ length: largeur }, (_, i) => {
        const cellule = ligne[i] ?? "";
        return typeof cellule === "number" ? utils.format_cell({ t: "n", v: cellule }) : champTexte(cellule);
      }).join(";"),
    )
    .join("\n");
}
