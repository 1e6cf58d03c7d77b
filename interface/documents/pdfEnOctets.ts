// PDF rendering with the library's own Roboto files, which travel in the
// script bundle. In pdfmake 0.2.23 vfs_fonts is the file map itself.
import * as moduleBrut from "pdfmake/build/pdfmake";
import vfs from "pdfmake/build/vfs_fonts";
import type { TDocumentDefinitions, TFontDictionary } from "pdfmake/interfaces";

type PdfMake = typeof moduleBrut;
// A CommonJS bundle: bundlers hand it over as the default export.
const pdfMake: PdfMake = (moduleBrut as unknown as { default?: PdfMake }).default ?? moduleBrut;

// Bold is Roboto Medium; the documents use no italics.
export const policesPdf: TFontDictionary = {
  Roboto: {
    normal: "Roboto-Regular.ttf",
    bold: "Roboto-Medium.ttf",
    italics: "Roboto-Italic.ttf",
    bolditalics: "Roboto-MediumItalic.ttf",
  },
};

interface FluxPdf {
  on(evenement: "data", ecouteur: (morceau: Uint8Array) => void): void;
  on(evenement: "end", ecouteur: () => void): void;
  on(evenement: "error", ecouteur: (erreur: unknown) => void): void;
  end(): void;
}

// getStream without a callback lays the document out at once, so a render
// error throws here; getBuffer would swallow it and never call back.
export function pdfEnOctets(definition: TDocumentDefinitions): Promise<Uint8Array> {
  return new Promise((resoudre, rejeter) => {
    const flux = pdfMake.createPdf(definition, undefined, policesPdf, vfs).getStream() as unknown as FluxPdf;
    const morceaux: Uint8Array[] = [];
    flux.on("data", (morceau) => morceaux.push(morceau));
    flux.on("error", rejeter);
    flux.on("end", () => {
      const octets = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
      let position = 0;
      for (const morceau of morceaux) {
        octets.set(morceau, position);
        position += morceau.length;
      }
      resoudre(octets);
    });
    flux.end();
  });
}
