// Test support: a table written by `tableauSuivi` read back as its rows in
// order and the blocks after them, whether its last rows went in a row of
// their own or not.
import type { Content, ContentStack, ContentTable, TableCell } from "pdfmake/interfaces";

function queue(ligne: TableCell[] | undefined): ContentStack | null {
  const cellule = ligne?.[0];
  return typeof cellule === "object" &&
    cellule !== null &&
    "colSpan" in cellule &&
    "stack" in cellule &&
    ligne!.length === cellule.colSpan
    ? (cellule as ContentStack)
    : null;
}

// The table of the last rows inside that cell, drawn on the outer columns.
function dedans(t: ContentTable, fin: ContentStack): ContentTable | null {
  const premier = fin.stack[0] as ContentTable | undefined;
  const memes = premier?.table?.widths?.length === t.table.widths?.length && !premier?.unbreakable;
  return memes ? premier! : null;
}

// Every row, the head's included.
export function lignesDuTableau(t: ContentTable): TableCell[][] {
  const corps = t.table.body;
  const fin = queue(corps.at(-1));
  if (!fin || corps.length <= (t.table.headerRows ?? 0)) return corps;
  return [...corps.slice(0, -1), ...(dedans(t, fin)?.table.body ?? [])];
}

// The blocks kept with the last rows: a total, a legend, the signature zone.
export function finDuTableau(t: ContentTable): Content[] {
  const fin = queue(t.table.body.at(-1));
  if (!fin || t.table.body.length <= (t.table.headerRows ?? 0)) return [];
  return dedans(t, fin) ? fin.stack.slice(1) : fin.stack;
}
