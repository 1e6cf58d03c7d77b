// How tall a block of a document will be once laid out, found before the
// renderer lays it out: its texts wrapped word by word as the renderer does,
// measured with the documents' own fonts. It over-counts a little (a
// taller line), so that a block thought to fit a page does.

import type { Content, CustomTableLayout, Size, TableCell } from "pdfmake/interfaces";
import type { Colonnes } from "./espacesTableau";
import { autourDeRangee, colonnesDe, espacesDe, largeurCellule } from "./espacesTableau";
import { largeurTexte } from "./mesureTexte";

// The face's height of a line, ascender to descender, per point of size
// (1.17), rounded up.
const interligne = 1.2;
// The renderer's size when a block gives none: the documents' default.
export const tailleParDefaut = 9;

export interface Noeud {
  text?: unknown;
  stack?: unknown[];
  table?: { widths?: unknown[]; body?: unknown[][] };
  canvas?: { y1?: number; y2?: number; h?: number; y?: number }[];
  fontSize?: number;
  bold?: boolean;
  margin?: number | number[];
  layout?: unknown;
}

// The margins of a block as [left, top, right, bottom].
export function marges(noeud: Noeud): [number, number, number, number] {
  const m = noeud.margin;
  if (typeof m === "number") return [m, m, m, m];
  if (Array.isArray(m) && m.length === 2) return [m[0]!, m[1]!, m[0]!, m[1]!];
  if (Array.isArray(m) && m.length === 4) return [m[0]!, m[1]!, m[2]!, m[3]!];
  return [0, 0, 0, 0];
}

// The characters of a text as drawn: a string, or runs of strings and
// styled texts.
export function texteDe(text: unknown): string {
  if (typeof text === "string") return text;
  if (typeof text === "number") return String(text);
  if (Array.isArray(text)) return text.map(texteDe).join("");
  if (text && typeof text === "object" && "text" in text) return texteDe((text as { text: unknown }).text);
  return "";
}

export const hauteurLigne = (taille: number) => taille * interligne;

// The lines of `texte` in a column `largeur` wide at `taille` points, each
// as where it starts and ends in the text (the break included): words go
// on a line while they fit, a word wider than the line is cut where it must.
export function lignesDe(texte: string, largeur: number, taille: number, gras = false): [number, number][] {
  const utile = Math.max(1, largeur - 0.5);
  const mesure = (t: string) => largeurTexte(t, taille, gras);
  // Most cells hold a line.
  if (!texte.includes("\n") && mesure(texte.trimEnd()) <= utile) return [[0, texte.length]];
  const lignes: [number, number][] = [];
  let debut = 0;
  let occupee = 0;
  const couper = (fin: number) => {
    lignes.push([debut, fin]);
    debut = fin;
    occupee = 0;
  };
  for (const mot of texte.matchAll(/\n|[^\s]+[^\S\n]*|[^\S\n]+/g)) {
    const position = mot.index;
    if (mot[0] === "\n") {
      couper(position + 1);
      continue;
    }
    const largeurMot = mesure(mot[0].trimEnd());
    if (occupee > 0 && occupee + largeurMot > utile) couper(position);
    if (largeurMot <= utile) {
      occupee += mesure(mot[0]);
      continue;
    }
    // Cut character by character.
    let i = position;
    for (const c of mot[0]) {
      const l = mesure(c);
      if (occupee > 0 && occupee + l > utile) couper(i);
      occupee += l;
      i += c.length;
    }
  }
  if (debut < texte.length || lignes.length === 0) lignes.push([debut, texte.length]);
  return lignes;
}

// The height of a block laid out `largeur` points wide.
export function hauteurContenu(
  contenu: Content | TableCell | undefined,
  largeur: number,
  taille = tailleParDefaut,
): number {
  if (contenu === undefined || contenu === null) return 0;
  if (typeof contenu === "string" || typeof contenu === "number") return hauteurTexte(String(contenu), largeur, taille);
  if (Array.isArray(contenu)) return contenu.reduce((h: number, c) => h + hauteurContenu(c, largeur, taille), 0);
  const noeud = contenu as Noeud;
  const [gauche, haut, droite, bas] = marges(noeud);
  const dedans = largeur - gauche - droite;
  const sienne = noeud.fontSize ?? taille;
  let h = 0;
  if (noeud.stack) h = noeud.stack.reduce((s: number, c) => s + hauteurContenu(c as Content, dedans, sienne), 0);
  else if (noeud.table) h = hauteurTable(noeud, dedans, sienne);
  else if (noeud.canvas)
    h = Math.max(0, ...noeud.canvas.map((v) => Math.max(v.y1 ?? 0, v.y2 ?? 0, (v.y ?? 0) + (v.h ?? 0))));
  else if ("text" in noeud) h = hauteurTexte(texteDe(noeud.text), dedans, sienne, noeud.bold === true);
  // An image or a code is not in these documents; a spanned cell is empty.
  else if ("image" in noeud || "svg" in noeud || "qr" in noeud) h = 4 * hauteurLigne(sienne);
  return h + haut + bas;
}

function hauteurTexte(texte: string, largeur: number, taille: number, gras = false): number {
  return lignesDe(texte, largeur, taille, gras).length * hauteurLigne(taille);
}

// A table inside a block, with its layout's padding and rules.
function hauteurTable(noeud: Noeud, largeur: number, taille: number): number {
  const table = noeud.table!;
  const d = typeof noeud.layout === "object" && noeud.layout !== null ? (noeud.layout as CustomTableLayout) : {};
  const colonnes = colonnesDe((table.widths ?? []) as Size[], d, largeur);
  return (table.body ?? []).reduce(
    (h: number, ligne, i) => h + autourDeRangee(d, i) + hauteurRangee(ligne as TableCell[], colonnes, taille),
    espacesDe(d).traitHorizontal(0),
  );
}

// The tallest cell of a table's row, its padding left out.
export function hauteurRangee(ligne: readonly TableCell[], colonnes: Colonnes, taille = tailleParDefaut): number {
  let h = 0;
  ligne.forEach((cellule, i) => {
    const n = (cellule as { colSpan?: number }).colSpan ?? 1;
    h = Math.max(h, hauteurContenu(cellule, largeurCellule(colonnes, i, n), taille));
  });
  return h;
}
