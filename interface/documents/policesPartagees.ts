// The PDF library shapes each word of a font once per document and keeps
// the result for that document only. Here its font class keeps the words'
// shapes for the life of the page or worker, one store per font, so a later
// document reuses them: a word's shape depends on the font's bytes alone.
// The parsed font itself is not shared: its glyphs keep the characters they
// were first met for, which a document's text map is written from.

// What is read of a parsed font: fontkit's own interface.
export interface FonteFontkit {
  postscriptName: string;
  unitsPerEm: number;
  // Every code point the font maps to a glyph.
  characterSet: readonly number[];
  layout(texte: string): { positions: readonly { xAdvance: number }[] };
}

interface PolicePdfKit {
  font: FonteFontkit;
  // The font's PostScript name: the library's fonts each have their own.
  name: string;
  layoutCache?: Record<string, unknown>;
}

// A document of the library: `font` opens one of its font files.
interface DocumentPdfKit {
  font(source: string): { _font: PolicePdfKit };
}

const formes = new Map<string, Record<string, unknown>>();
let partagees = false;
let derniere: FonteFontkit | null = null;

// `document`: a document of the library; `fichier`: one of its font files,
// to reach the library's font class (it has no public way to it).
export function partagerPolices(document: DocumentPdfKit, fichier: string): void {
  if (partagees) return;
  partagees = true;
  const prototype = Object.getPrototypeOf(document.font(fichier)._font) as PolicePdfKit;
  // The library sets both as it opens a font. The parsed font is noted as
  // the last one opened, then becomes the font's own property again.
  Object.defineProperty(prototype, "font", {
    configurable: true,
    set(this: PolicePdfKit, neuve: FonteFontkit) {
      derniere = neuve;
      Object.defineProperty(this, "font", { value: neuve, writable: true, enumerable: true, configurable: true });
    },
  });
  // The store of shapes is the shared one, found by the name the library
  // copies as it opens the font (fontkit reads it from its tables each time).
  Object.defineProperty(prototype, "layoutCache", {
    configurable: true,
    get(this: PolicePdfKit) {
      return formes.get(this.name);
    },
    set(this: PolicePdfKit, neuve: Record<string, unknown>) {
      if (!formes.has(this.name)) formes.set(this.name, neuve);
    },
  });
}

// `fichier` parsed as the documents draw it, opened through `document`
// (after partagerPolices), for the layouts' measures.
export function fonteDe(document: DocumentPdfKit, fichier: string): FonteFontkit {
  derniere = null;
  document.font(fichier);
  if (!derniere) throw new Error(`${fichier} : police introuvable`);
  return derniere;
}
