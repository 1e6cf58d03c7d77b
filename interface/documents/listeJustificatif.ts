// The lists of a justification (the attendance, the bonus and malus
// entries): the documents' table over pages under a heading of its own,
// which comes back with the column heads at the top of every page the list
// runs onto. It can carry the document's last blocks (the signature zone)
// with its last row, so that they never stand alone on a page.

import type { Content, CustomTableLayout, TableCell } from "pdfmake/interfaces";
import { couleurFilet, pagePortrait } from "./piecesDocument";
import { tableauSuivi } from "./tableauSuivi";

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
function disposition(l: Liste): CustomTableLayout {
  return {
    hLineWidth: (i) => (i === 0 ? 0 : filet),
    hLineColor: () => couleurFilet,
    vLineWidth: () => 0,
    paddingTop: (i) => (i === 0 ? l.dessus : l.marge),
    paddingBottom: (i) => (i === 0 ? 4 : l.marge),
  };
}

export function listeJustificatif(l: Liste): Content[] {
  const intertitre: TableCell[] = [
    { text: l.intertitre, bold: true, fontSize: 10, colSpan: l.widths.length, margin: [-cote, 0, 0, 0] },
    ...l.widths.slice(1).map(vide),
  ];
  return tableauSuivi({
    widths: l.widths,
    entete: [intertitre, l.entete],
    lignes: l.lignes,
    disposition: disposition(l),
    fin: l.fin,
    garder: 1,
    page: pagePortrait,
  });
}
