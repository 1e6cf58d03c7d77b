// A table cell too tall for a page, cut into cells each at most a given
// height, their texts carried on from one to the next at a line's end: read
// one under the other, they give the whole text again.

import type { TableCell } from "pdfmake/interfaces";
import type { Noeud } from "./hauteurContenu";
import { hauteurContenu, hauteurLigne, lignesDe, marges, tailleParDefaut, texteDe } from "./hauteurContenu";
import { largeurTexte } from "./mesureTexte";

// The characters `debut` to `fin` of a text, its runs keeping their style.
function trancher(text: unknown, debut: number, fin: number): unknown {
  if (typeof text === "string" || typeof text === "number") return String(text).slice(debut, fin);
  if (Array.isArray(text)) {
    const runs: unknown[] = [];
    let position = 0;
    for (const run of text) {
      const longueur = texteDe(run).length;
      const a = Math.max(debut, position);
      const b = Math.min(fin, position + longueur);
      if (a < b) runs.push(trancher(run, a - position, b - position));
      position += longueur;
    }
    return runs;
  }
  if (text && typeof text === "object" && "text" in text) {
    return { ...text, text: trancher((text as { text: unknown }).text, debut, fin) };
  }
  return text;
}

// A stretch of text without the spaces and the line break where it was cut.
function sansBords(texte: string, debut: number, fin: number): [number, number] {
  while (debut < fin && /\s/.test(texte[debut]!)) debut++;
  while (fin > debut && /\s/.test(texte[fin - 1]!)) fin--;
  return [debut, fin];
}

interface Unite {
  // The block of the cell it belongs to, and its lines' stretch of text
  // (none for a block that is not a text).
  bloc: number;
  debut: number;
  fin: number;
  hauteur: number;
}

function unites(blocs: readonly Noeud[], largeur: number, taille: number): Unite[] {
  return blocs.flatMap((bloc, i): Unite[] => {
    const [gauche, haut, droite, bas] = marges(bloc);
    if (!("text" in bloc) || bloc.stack || bloc.table) {
      return [{ bloc: i, debut: -1, fin: -1, hauteur: hauteurContenu(bloc as TableCell, largeur, taille) }];
    }
    const sienne = bloc.fontSize ?? taille;
    const lignes = lignesDe(texteDe(bloc.text), largeur - gauche - droite, sienne, bloc.bold === true);
    return lignes.map(([debut, fin], k) => ({
      bloc: i,
      debut,
      fin,
      hauteur: hauteurLigne(sienne) + (k === 0 ? haut : 0) + (k === lignes.length - 1 ? bas : 0),
    }));
  });
}

// The blocks of a part: each block met, with the stretch of its text the
// part holds.
function blocsDe(blocs: readonly Noeud[], part: readonly Unite[]): Noeud[] {
  const parBloc = new Map<number, Unite[]>();
  for (const u of part) parBloc.set(u.bloc, [...(parBloc.get(u.bloc) ?? []), u]);
  return [...parBloc].map(([i, siennes]) => {
    const bloc = blocs[i]!;
    if (siennes[0]!.debut < 0) return bloc;
    const texte = texteDe(bloc.text);
    const [debut, fin] = sansBords(texte, siennes[0]!.debut, siennes.at(-1)!.fin);
    return { ...bloc, text: trancher(bloc.text, debut, fin) };
  });
}

export function couperCellule(
  cellule: TableCell,
  largeur: number,
  hauteurMax: number,
  taille = tailleParDefaut,
): TableCell[] {
  if (hauteurContenu(cellule, largeur, taille) <= hauteurMax) return [cellule];
  const noeud: Noeud = typeof cellule === "object" && cellule !== null ? (cellule as Noeud) : { text: cellule };
  const [gauche, haut, droite, bas] = marges(noeud);
  const pile = Array.isArray(noeud.stack);
  if (!pile && !("text" in noeud)) return [cellule];
  const blocs = pile
    ? (noeud.stack as unknown[]).map((b): Noeud => (typeof b === "object" && b !== null ? b : { text: b }))
    : [noeud];
  const sienne = pile ? (noeud.fontSize ?? taille) : taille;
  // A stack's own margins stay around each part; a text's go with its lines.
  const place = pile ? hauteurMax - haut - bas : hauteurMax;
  const toutes = unites(blocs, pile ? largeur - gauche - droite : largeur, sienne);
  const parts: Unite[][] = [[]];
  let hauteur = 0;
  for (const u of toutes) {
    if (parts.at(-1)!.length > 0 && hauteur + u.hauteur > place) {
      parts.push([]);
      hauteur = 0;
    }
    parts.at(-1)!.push(u);
    hauteur += u.hauteur;
  }
  return parts.map((part, j): TableCell => {
    const siens = blocsDe(blocs, part);
    if (pile) return { ...(noeud as object), stack: siens } as TableCell;
    const bloc = siens[0]!;
    // The margins above the first part and below the last only.
    const [, , , dessous] = marges(noeud);
    const m = [gauche, j === 0 ? haut : 0, droite, j === parts.length - 1 ? dessous : 0];
    return (noeud.margin === undefined ? bloc : { ...bloc, margin: m }) as TableCell;
  });
}

// The renderer widens a "*" column to its longest word, off the page for a
// paste without a break point; cut across several runs, such a word wraps
// where the column ends as in a column of fixed width.
function runsDe(texte: string, largeur: number, taille: number, gras: boolean): string[] | null {
  const mesure = (t: string) => largeurTexte(t, taille, gras);
  if (mesure(texte) <= largeur || ![...texte.matchAll(/\S+/g)].some((m) => mesure(m[0]) > largeur)) return null;
  const runs: string[] = [];
  let run = "";
  let occupee = 0;
  for (const c of texte) {
    const l = /\s/.test(c) ? 0 : mesure(c);
    if (occupee + l > largeur / 2 && run !== "") {
      runs.push(run);
      run = "";
      occupee = 0;
    }
    run += c;
    occupee = /\s/.test(c) ? 0 : occupee + l;
  }
  if (run !== "") runs.push(run);
  return runs;
}

// `cellule` with each word wider than `largeur` cut across runs.
export function morcelerMots(cellule: TableCell, largeur: number, taille = tailleParDefaut): TableCell {
  if (typeof cellule === "string") return runsDe(cellule, largeur, taille, false) ?? cellule;
  if (typeof cellule !== "object" || cellule === null) return cellule;
  const noeud = cellule as Noeud & { noWrap?: boolean };
  const [gauche, , droite] = marges(noeud);
  const dedans = largeur - gauche - droite;
  const sienne = noeud.fontSize ?? taille;
  if (Array.isArray(noeud.stack)) {
    return { ...noeud, stack: noeud.stack.map((c) => morcelerMots(c as TableCell, dedans, sienne)) } as TableCell;
  }
  if (noeud.noWrap || !("text" in noeud)) return cellule;
  const gras = noeud.bold === true;
  if (typeof noeud.text === "string") {
    const runs = runsDe(noeud.text, dedans, sienne, gras);
    return runs ? ({ ...noeud, text: runs } as TableCell) : cellule;
  }
  if (Array.isArray(noeud.text)) {
    let change = false;
    const text = noeud.text.flatMap((run: unknown) => {
      const runs = typeof run === "string" ? runsDe(run, dedans, sienne, gras) : null;
      if (runs) change = true;
      return runs ?? [run];
    });
    return change ? ({ ...noeud, text } as TableCell) : cellule;
  }
  return cellule;
}
