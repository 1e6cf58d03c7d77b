// Every text of a document definition in runs of one face each, so that a
// character Roboto lacks is drawn by the second face instead of as a box.
// The layouts keep writing plain strings; the weight of each text follows
// the definition's styles, as the renderer applies them.

import type { Content, Style, TDocumentDefinitions } from "pdfmake/interfaces";
import { segments } from "./mesureTexte";

type Noeud = Record<string, unknown>;

interface Contexte {
  styles: Readonly<Record<string, Style>>;
  gras: boolean;
}

function grasDe(noeud: Noeud, c: Contexte): boolean {
  if (typeof noeud.bold === "boolean") return noeud.bold;
  const noms = Array.isArray(noeud.style) ? noeud.style : noeud.style === undefined ? [] : [noeud.style];
  let gras = c.gras;
  for (const nom of noms) {
    const gras_ = typeof nom === "string" ? c.styles[nom]?.bold : (nom as Style).bold;
    if (typeof gras_ === "boolean") gras = gras_;
  }
  return gras;
}

// A string as the renderer's text: itself when Roboto draws it all, else
// its runs, those of the second face (or of the other weight) marked so.
function enRuns(texte: string, gras: boolean): string | Noeud[] {
  const runs = segments(texte, gras);
  const memeFace = (r: (typeof runs)[number]) => r.face === "Roboto" && r.gras === gras;
  if (runs.length === 1 && memeFace(runs[0]!)) return runs[0]!.texte;
  return runs.map((r) => (memeFace(r) ? { text: r.texte } : { text: r.texte, font: r.face, bold: r.gras }));
}

function texteDe(valeur: unknown, c: Contexte): unknown {
  if (typeof valeur === "string") return enRuns(valeur, c.gras);
  if (Array.isArray(valeur)) {
    return valeur.flatMap((v) => {
      if (typeof v !== "string") return [contenu(v, c)];
      const runs = enRuns(v, c.gras);
      return typeof runs === "string" ? [runs] : runs;
    });
  }
  return contenu(valeur, c);
}

const listes = ["stack", "columns", "ul", "ol", "layers"] as const;

// Nodes are rewritten where they stand: the layouts may hold on to a block
// (a page head finds a record's page from the block the library laid out).
function contenu(valeur: unknown, c: Contexte): unknown {
  if (typeof valeur === "string") {
    const runs = enRuns(valeur, c.gras);
    return typeof runs === "string" ? runs : { text: runs };
  }
  if (Array.isArray(valeur)) {
    for (let i = 0; i < valeur.length; i++) valeur[i] = contenu(valeur[i], c);
    return valeur;
  }
  if (valeur === null || typeof valeur !== "object") return valeur;
  const noeud = valeur as Noeud;
  const dedans: Contexte = { ...c, gras: grasDe(noeud, c) };
  if ("text" in noeud) noeud.text = texteDe(noeud.text, dedans);
  for (const cle of listes) if (Array.isArray(noeud[cle])) contenu(noeud[cle], dedans);
  const tableau = noeud.table as { body?: unknown[][] } | undefined;
  if (tableau && Array.isArray(tableau.body)) for (const ligne of tableau.body) contenu(ligne, dedans);
  return noeud;
}

function partie<T>(partie: T, c: Contexte): T {
  if (typeof partie !== "function") return contenu(partie, c) as T;
  const fabrique = partie as unknown as (...a: unknown[]) => unknown;
  return ((...a: unknown[]) => contenu(fabrique(...a), c)) as T;
}

// `definition`, its texts in runs; the same object, as the library itself
// changes what it lays out.
export function textesDessines(definition: TDocumentDefinitions): TDocumentDefinitions {
  const c: Contexte = { styles: definition.styles ?? {}, gras: false };
  const racine = definition.defaultStyle ? { ...c, gras: grasDe(definition.defaultStyle as Noeud, c) } : c;
  definition.content = contenu(definition.content, racine) as Content;
  if (definition.header) definition.header = partie(definition.header, racine);
  if (definition.footer) definition.footer = partie(definition.footer, racine);
  if (definition.background) definition.background = partie(definition.background, racine);
  return definition;
}
