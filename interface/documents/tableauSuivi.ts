// The one table of the documents that flows over pages: the class log, the
// attendance grid, the sign-in sheets and the justifications' lists. Its
// head comes back at the top of every page it runs onto and never ends a
// page alone; no row is cut in two, but for a row taller than a page, which
// the renderer would drop whole without a word: such a row is laid as
// several rows, its long texts carried on from one to the next with no rule
// between them, so that it breaks where a page ends and its pages have the
// head as the others. Its last rows and the blocks after it (a total, a
// legend, the signature zone) change page together, and those blocks span
// the page's width, whatever the table's.

import type { Content, ContentTable, CustomTableLayout, Size, TableCell } from "pdfmake/interfaces";
import { hauteurContenu, hauteurRangee } from "./hauteurContenu";
import type { Colonnes } from "./espacesTableau";
import { autourDeRangee, colonnesDe, espacesDe, largeurCellule, largeurFixe } from "./espacesTableau";
import { couperCellule, morcelerMots } from "./couperCellule";
import { dispositionTableau } from "./piecesDocument";

// The text area of the document's pages, in points.
export interface PageTexte {
  largeur: number;
  hauteur: number;
}

export interface TableauSuivi {
  widths: Size[];
  // Repeated at the top of every page the table runs onto.
  entete: TableCell[][];
  lignes: TableCell[][];
  disposition?: CustomTableLayout;
  // Blocks after the table, drawn on the page of its last rows.
  fin?: Content[];
  // How many last rows go with `fin` at most (2 unless told): fewer when
  // they would not fit one page with it. 0 puts `fin` after the table, free.
  garder?: number;
  page: PageTexte;
}

// A row of the table as laid: a row given, or the rest of one too tall.
interface Rangee {
  cellules: TableCell[];
  // Its index among the head's rows and the rows given, for the layout.
  origine: number;
  // It carries on the row above: no rule and no padding between them.
  suite: boolean;
  hauteur: number;
}

// A table laid by `d`, read through the rows as laid. `queue`: the index of
// the row that holds the last rows and the blocks after them, which has no
// padding of its own and no rule under it; `dedans`: the table inside that
// row, whose rule above is the outer table's.
function disposer(
  d: CustomTableLayout,
  rangees: readonly Rangee[],
  total: number,
  { queue = -2, dedans = false }: { queue?: number; dedans?: boolean },
): CustomTableLayout {
  const origine = (i: number) => (i < rangees.length ? rangees[i]!.origine : total);
  const suite = (i: number) => rangees[i]?.suite === true;
  const sans = (i: number) => suite(i) || i === queue + 1 || (dedans && i === 0);
  return {
    ...d,
    hLineWidth: (i, noeud) => (sans(i) ? 0 : espacesDe(d, noeud).traitHorizontal(origine(i))),
    hLineColor: (i, noeud) =>
      typeof d.hLineColor === "function" ? d.hLineColor(origine(i), noeud, 0) : (d.hLineColor ?? "black"),
    paddingTop: (i, noeud) => (suite(i) || i === queue ? 0 : espacesDe(d, noeud).dessus(origine(i))),
    paddingBottom: (i, noeud) => (suite(i + 1) || i === queue ? 0 : espacesDe(d, noeud).dessous(origine(i))),
  };
}

// The rows as laid: each given row, or the rows a row too tall is cut into.
// `seuil`: the height above which a row is cut, in parts at most `part` high.
function rangeesDe(
  lignes: readonly TableCell[][],
  debut: number,
  colonnes: Colonnes,
  { seuil, part }: { seuil: number; part: number },
): Rangee[] {
  return lignes.flatMap((donnees, k): Rangee[] => {
    const largeur = (c: TableCell, i: number) => largeurCellule(colonnes, i, (c as { colSpan?: number }).colSpan ?? 1);
    const cellules = donnees.map((c, i) => morcelerMots(c, largeur(c, i)));
    const hauteur = hauteurRangee(cellules, colonnes);
    if (hauteur <= seuil) return [{ cellules, origine: debut + k, suite: false, hauteur }];
    const parCellule = cellules.map((c, i) => couperCellule(c, largeur(c, i), part));
    const n = Math.max(...parCellule.map((p) => p.length));
    return Array.from({ length: n }, (_, j): Rangee => {
      const morceaux = parCellule.map((p, i) => p[j] ?? vide(cellules[i]!));
      return { cellules: morceaux, origine: debut + k, suite: j > 0, hauteur: hauteurRangee(morceaux, colonnes) };
    });
  });
}

// A cell of a cut row's rest whose text has ended: empty, in the same
// place (a cell spanning columns keeps its span, one spanned stays so).
function vide(cellule: TableCell): TableCell {
  if (typeof cellule !== "object" || cellule === null) return "";
  const n = (cellule as { colSpan?: number }).colSpan;
  if (n) return { text: "", colSpan: n };
  return Object.keys(cellule).length === 0 ? {} : "";
}

export function tableauSuivi(t: TableauSuivi): Content[] {
  const d = t.disposition ?? dispositionTableau;
  // A table of fixed columns narrower than the page gets an empty last one
  // that takes the rest: the blocks kept with its last rows span the page.
  const bouche = largeurFixe(t.widths, d) < t.page.largeur - 1;
  const widths: Size[] = bouche ? [...t.widths, "*"] : [...t.widths];
  const completer = (l: TableCell[]): TableCell[] => (bouche ? [...l, ""] : l);
  const colonnes = colonnesDe(widths, d, t.page.largeur);
  const espaces = espacesDe(d);
  const fin = t.fin ?? [];

  const entete = t.entete.map((l, i) => hauteurRangee(completer(l), colonnes) + autourDeRangee(d, i));
  const tete = entete.reduce((a, b) => a + b, 0) + espaces.traitHorizontal(0);
  // What a page holds under the head, with some room for the estimate's errors.
  const place = t.page.hauteur - tete - 12;
  const hauteurFin = fin.reduce((h: number, c) => h + hauteurContenu(c, t.page.largeur), 0);
  // A row taller than this is cut (it holds with the blocks after), in
  // parts small enough that the end of a page is not left empty.
  const seuil = Math.max(place / 3, Math.min(place * 0.8, place - hauteurFin - 12));
  const rangees = rangeesDe(t.lignes.map(completer), t.entete.length, colonnes, { seuil, part: place / 4 });
  const hauteurs = rangees.map((r) => r.hauteur + autourDeRangee(d, r.origine));

  // The last rows that go with `fin`, as many as fit a page with it, the
  // parts of a cut row counted one by one. Without rows, `fin` still goes
  // in a row of its own, which the head does not leave alone.
  const enQueue = fin.length > 0 && (t.garder ?? 2) > 0;
  let garder = enQueue ? Math.min(t.garder ?? 2, rangees.length) : 0;
  const somme = (n: number) => hauteurs.slice(hauteurs.length - n).reduce((a, b) => a + b, 0);
  while (garder > 1 && somme(garder) + hauteurFin > place) garder--;

  const total = t.entete.length + t.lignes.length;
  const avant: Rangee[] = [
    ...t.entete.map((cellules, i) => ({ cellules: completer(cellules), origine: i, suite: false, hauteur: 0 })),
    ...rangees.slice(0, rangees.length - garder),
  ];
  const corps = avant.map((r) => r.cellules);
  if (enQueue) {
    const gardees = rangees.slice(rangees.length - garder);
    const queue: TableCell = {
      colSpan: widths.length,
      // Out to the table's edges, where the inner table's own padding takes over.
      margin: [-espaces.gauche(0), 0, -espaces.droite(widths.length - 1), 0],
      stack: [
        ...(gardees.length > 0
          ? [
              {
                table: { widths: [...widths], body: gardees.map((r) => r.cellules) },
                // The rule above is the outer table's.
                layout: disposer(d, gardees, total, { dedans: true }),
              },
            ]
          : []),
        ...fin,
      ],
    };
    corps.push([queue, ...widths.slice(1).map((): TableCell => ({}))]);
  }
  const tableau: ContentTable = {
    table: {
      headerRows: t.entete.length,
      keepWithHeaderRows: 1,
      dontBreakRows: true,
      widths,
      body: corps,
    },
    layout: disposer(d, avant, total, enQueue ? { queue: avant.length } : {}),
  };
  return enQueue ? [tableau] : [tableau, ...fin];
}
