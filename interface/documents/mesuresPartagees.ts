// The PDF library shapes each word of a font once per document and keeps
// the result for that document only: every document shaped its words (and
// read the font's kerning tables) again. Here the words' shapes are kept for
// the life of the page or worker, one store per font, so a later document
// reuses them. A word's shape depends on the font's bytes alone: the file is
// unchanged.

interface PolicePdfKit {
  // The font's PostScript name: the library's fonts each have their own.
  name: string;
  layoutCache?: Record<string, unknown>;
}

interface DocumentPdfKit {
  font(source: string): { _font: PolicePdfKit };
}

const formes = new Map<string, Record<string, unknown>>();
let partagees = false;

// `document`: a document of the library; `fichier`: one of its font files,
// to reach the library's font class.
export function partagerMesures(document: DocumentPdfKit, fichier: string): void {
  if (partagees) return;
  partagees = true;
  const prototype = Object.getPrototypeOf(document.font(fichier)._font) as PolicePdfKit;
  // The library assigns its per-document store as it opens a font: the
  // font's shared store is kept instead (the same kind of empty record).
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
