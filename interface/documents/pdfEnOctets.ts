// PDF rendering with the library's own Roboto files and DejaVu Sans for what
// Roboto lacks, both travelling in the PDF scripts only. In pdfmake 0.2.23
// vfs_fonts is the file map itself.
import * as moduleBrut from "pdfmake/build/pdfmake";
import vfsRoboto from "pdfmake/build/vfs_fonts";
import vfsDejaVu from "virtual:polices-dejavu";
import type { TDocumentDefinitions, TFontDictionary } from "pdfmake/interfaces";
import { grouperEcritures } from "./ecrituresGroupees";
import { fournirPolices } from "./mesureTexte";
import type { PoliceOuverte, PolicesOuvertes } from "./mesureTexte";
import { partagerMesures } from "./mesuresPartagees";
import { textesDessines } from "./textesDessines";

type PdfMake = typeof moduleBrut;
// A CommonJS bundle: bundlers hand it over as the default export.
const pdfMake: PdfMake = (moduleBrut as unknown as { default?: PdfMake }).default ?? moduleBrut;

// Bold is Roboto Medium; the documents use no italics.
// The face of the documents' body text, whose word shapes are kept.
const policeTexte = "Roboto-Regular.ttf";

export const policesPdf: TFontDictionary = {
  Roboto: {
    normal: policeTexte,
    bold: "Roboto-Medium.ttf",
    italics: "Roboto-Italic.ttf",
    bolditalics: "Roboto-MediumItalic.ttf",
  },
  // The documents use no italics: the upright files stand for them.
  DejaVuSans: {
    normal: "DejaVuSans.ttf",
    bold: "DejaVuSans-Bold.ttf",
    italics: "DejaVuSans.ttf",
    bolditalics: "DejaVuSans-Bold.ttf",
  },
};

const vfs: Record<string, string> = { ...vfsRoboto, ...vfsDejaVu };

interface FontePdfKit {
  widthOfString(texte: string, taille: number): number;
  font: { characterSet: number[] };
}

interface DocumentPdfKit {
  font(fichier: string): { _font: FontePdfKit };
}

// The layouts measure with the fonts the renderer opens, through a document
// of their own kept for the life of the page or worker.
fournirPolices((): PolicesOuvertes => {
  const document = pdfMake
    .createPdf({ content: [] }, undefined, policesPdf, vfs)
    .getStream() as unknown as DocumentPdfKit;
  const ouvrir = (fichier: string): PoliceOuverte => {
    const fonte = document.font(fichier)._font;
    const codes = new Set(fonte.font.characterSet);
    return { couvre: (code) => codes.has(code), largeur: (texte, taille) => fonte.widthOfString(texte, taille) };
  };
  return {
    Roboto: { normal: ouvrir(policeTexte), gras: ouvrir("Roboto-Medium.ttf") },
    DejaVuSans: { normal: ouvrir("DejaVuSans.ttf"), gras: ouvrir("DejaVuSans-Bold.ttf") },
  };
});

interface FluxPdf {
  on(evenement: "data", ecouteur: (morceau: Uint8Array) => void): void;
  on(evenement: "end", ecouteur: () => void): void;
  on(evenement: "error", ecouteur: (erreur: unknown) => void): void;
  read(): Uint8Array | null;
  end(): void;
}

function joindre(morceaux: readonly Uint8Array[]): Uint8Array {
  const octets = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
  let position = 0;
  for (const morceau of morceaux) {
    octets.set(morceau, position);
    position += morceau.length;
  }
  return octets;
}

// Once: a throwaway document gives the library's classes to speed up. A
// library that does not lend itself to it still draws, only slower.
let accelere = false;
function accelerer(): void {
  if (accelere) return;
  accelere = true;
  try {
    const document = pdfMake.createPdf({ content: [] }, undefined, policesPdf, vfs).getStream() as never;
    grouperEcritures(document);
    partagerMesures(document, policeTexte);
  } catch {
    // Left as the library is.
  }
}

// getStream without a callback lays the document out at once, so a render
// error throws here; getBuffer would swallow it and never call back.
// `surAvancement` hears the share of the pages' drawing done, from 0 to 1.
export function pdfEnOctets(
  definition: TDocumentDefinitions,
  surAvancement?: (fraction: number) => void,
): Promise<Uint8Array> {
  accelerer();
  return new Promise((resoudre, rejeter) => {
    const options = surAvancement ? { progressCallback: surAvancement } : undefined;
    const flux = pdfMake
      .createPdf(textesDessines(definition), undefined, policesPdf, vfs)
      .getStream(options) as unknown as FluxPdf;
    flux.end();
    // The file is written by the time end returns: read it out of the
    // stream's buffer now rather than chunk by chunk, each chunk waiting for
    // a timer turn of the stream's shim (seconds for a long document).
    const morceaux: Uint8Array[] = [];
    for (let morceau = flux.read(); morceau !== null; morceau = flux.read()) morceaux.push(morceau);
    // Whatever would still come, and the end, by the stream's events.
    flux.on("data", (morceau) => morceaux.push(morceau));
    flux.on("error", rejeter);
    flux.on("end", () => resoudre(joindre(morceaux)));
  });
}
