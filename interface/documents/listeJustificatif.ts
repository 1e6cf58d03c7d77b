// The lists of a justification (the attendance, the bonus and malus
// entries): a table whose heading and column heads come back at the top of
// every page it runs onto, whose rows are never cut, and which can carry the
// document's last blocks (the signature zone) in one piece with its last
// row, so that they never stand alone on a page.

import type { Content, ContentTable, CustomTableLayout, TableCell } from "pdfmake/interfaces";
import { couleurFilet } from "./piecesDocument";

// The library's cell padding on the left and right.
const cote = 4;
const filet = 0.5;

export interface Liste {
  intertitre: string;
  // Space above the heading.
  dessus: number;
  widths: (number | "*")[];
  entete: TableCell[];
  lignes: TableCell[][];
  // Cell padding above and below the rows' text.
  marge: number;
  // Blocks kept with the last row (none: the list ends the document's
  // flow as it is).
  fin: Content[];
}

function vide(): TableCell {
  return { text: "" };
}

// Rules between the rows and below the last, none above the heading.
function disposition(l: Liste, finAPart: boolean): CustomTableLayout {
  return {
    hLineWidth: (i, noeud) => (i === 0 || (finAPart && i === noeud.table.body.length) ? 0 : filet),
    hLineColor: () => couleurFilet,
    vLineWidth: () => 0,
    paddingTop: (i) => (i === 0 ? l.dessus : l.marge),
    paddingBottom: (i) => (i === 0 ? 4 : l.marge),
  };
}

// The last row drawn again inside one cell spanning the table, the blocks
// under it: the library keeps a row whole, so they move together.
function derniereLigneEtFin(l: Liste): TableCell[] {
  const derniere = l.lignes.at(-1);
  const interieure: CustomTableLayout = {
    hLineWidth: (i) => (i === 1 ? filet : 0),
    hLineColor: () => couleurFilet,
    vLineWidth: () => 0,
    paddingTop: () => 0,
    paddingBottom: () => l.marge,
  };
  const pile: Content[] = derniere
    ? [{ table: { widths: l.widths, body: [derniere] }, layout: interieure }, ...l.fin]
    : l.fin;
  // Out to the table's edges, where the inner table's own padding takes over.
  const cellule: TableCell = { stack: pile, colSpan: l.widths.length, margin: [-cote, 0, -cote, 0] };
  return [cellule, ...l.widths.slice(1).map(vide)];
}

export function listeJustificatif(l: Liste): ContentTable {
  const intertitre: TableCell[] = [
    { text: l.intertitre, bold: true, fontSize: 10, colSpan: l.widths.length, margin: [-cote, 0, 0, 0] },
    ...l.widths.slice(1).map(vide),
  ];
  const finAPart = l.fin.length > 0;
  const corps = finAPart ? [...l.lignes.slice(0, -1), derniereLigneEtFin(l)] : l.lignes;
  return {
    table: {
      headerRows: 2,
      // The heads never end a page alone.
      keepWithHeaderRows: 1,
      dontBreakRows: true,
      widths: l.widths,
      body: [intertitre, l.entete, ...corps],
    },
    layout: disposition(l, finAPart),
  };
}
