// The room a table's paddings and rules take, read from its layout before
// there is a table, with the renderer's defaults where the layout says
// nothing: the heights found ahead of the renderer and the table that flows
// over pages count them the same way.

import type { CustomTableLayout, Size } from "pdfmake/interfaces";

type NoeudTableau = Parameters<NonNullable<CustomTableLayout["hLineWidth"]>>[1];
// The layouts are asked about columns and rows before there is a table.
const sansNoeud = { table: { widths: [], body: [] } } as unknown as NoeudTableau;
// The renderer's defaults for a layout that does not say.
const defaut = { ligne: 1, cote: 4, dessus: 2 };

export interface EspacesTableau {
  gauche(colonne: number): number;
  droite(colonne: number): number;
  dessus(rangee: number): number;
  dessous(rangee: number): number;
  // The rule left of a column, and the one above a row.
  traitVertical(colonne: number): number;
  traitHorizontal(rangee: number): number;
}

// What `d` gives the table `noeud`, or any table before there is one.
export function espacesDe(d: CustomTableLayout, noeud: NoeudTableau = sansNoeud): EspacesTableau {
  return {
    gauche: (i) => d.paddingLeft?.(i, noeud) ?? defaut.cote,
    droite: (i) => d.paddingRight?.(i, noeud) ?? defaut.cote,
    dessus: (i) => d.paddingTop?.(i, noeud) ?? defaut.dessus,
    dessous: (i) => d.paddingBottom?.(i, noeud) ?? defaut.dessus,
    traitVertical: (i) => d.vLineWidth?.(i, noeud) ?? defaut.ligne,
    traitHorizontal: (i) => d.hLineWidth?.(i, noeud) ?? defaut.ligne,
  };
}

// The height a row `i` adds to its cells' own: its padding and the rule
// under it.
export function autourDeRangee(d: CustomTableLayout, i: number): number {
  const e = espacesDe(d);
  return e.dessus(i) + e.dessous(i) + e.traitHorizontal(i + 1);
}

export interface Colonnes {
  // The text width of each column.
  largeurs: number[];
  // The padding between two columns' texts (the right of one, the left of
  // the next, and the rule between them).
  entre: number[];
}

// The columns of a table `largeur` points wide laid by `d`, those of width
// "*" sharing what the others leave.
export function colonnesDe(widths: readonly Size[], d: CustomTableLayout, largeur: number): Colonnes {
  const e = espacesDe(d);
  const n = widths.length;
  let autour = e.traitVertical(n);
  for (let i = 0; i < n; i++) autour += e.gauche(i) + e.droite(i) + e.traitVertical(i);
  const fixes = widths.reduce((s: number, w) => s + (typeof w === "number" ? w : 0), 0);
  const etoiles = widths.filter((w) => typeof w !== "number").length;
  const etoile = etoiles > 0 ? Math.max(0, (largeur - fixes - autour) / etoiles) : 0;
  return {
    largeurs: widths.map((w) => (typeof w === "number" ? w : etoile)),
    entre: widths.map((_, i) => e.droite(i) + e.traitVertical(i + 1) + e.gauche(i + 1)),
  };
}

// The width of a table of fixed columns, its padding and rules included;
// infinite for one with a column that takes the rest.
export function largeurFixe(widths: readonly Size[], d: CustomTableLayout): number {
  if (widths.some((w) => typeof w !== "number")) return Infinity;
  const e = espacesDe(d);
  const { largeurs, entre } = colonnesDe(widths, d, 0);
  const bords = e.traitVertical(0) + e.gauche(0) + e.droite(widths.length - 1) + e.traitVertical(widths.length);
  return [...largeurs, ...entre.slice(0, -1)].reduce((a, b) => a + b, bords);
}

// The text width a cell spanning `n` columns from `i` gets.
export function largeurCellule(colonnes: Colonnes, i: number, n: number): number {
  let l = 0;
  for (let k = i; k < i + n && k < colonnes.largeurs.length; k++) {
    l += colonnes.largeurs[k]!;
    if (k > i) l += colonnes.entre[k - 1] ?? 0;
  }
  return l;
}
