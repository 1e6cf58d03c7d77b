// PDF rendering with the library's own Roboto files and DejaVu Sans for what
// Roboto lacks. DejaVu is a chunk of its own, loaded for the first document
// whose text needs it. In pdfmake 0.2.23 vfs_fonts is the file map itself.
import * as moduleBrut from "pdfmake/build/pdfmake";
import vfsRoboto from "pdfmake/build/vfs_fonts";
import type { TDocumentDefinitions, TFontDictionary } from "pdfmake/interfaces";
import { grouperEcritures } from "./ecrituresGroupees";
import { allegerEtats } from "./etatsGraphiques";
import { comprimerFlux, compressionNative, joindre } from "./fluxComprimes";
import { fournirPolices, SecondeFaceAbsente } from "./mesureTexte";
import type { FaceOuverte } from "./mesureTexte";
import { policeMesuree } from "./policeMesuree";
import { fonteDe, partagerPolices } from "./policesPartagees";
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

// The font files, each decoded from base64 once, at its first reading: the
// library would decode it again for every document.
const vfs: Record<string, Uint8Array> = {};
// The library's file map takes bytes as well as base64 (its types say only
// the latter); it copies them for each document.
const fichiersPdf = vfs as unknown as Record<string, string>;
function ajouterFichiers(fichiers: Record<string, string>): void {
  for (const [nom, base64] of Object.entries(fichiers)) {
    let octets: Uint8Array | null = null;
    Object.defineProperty(vfs, nom, {
      enumerable: true,
      get() {
        if (!octets) {
          const binaire = atob(base64);
          octets = new Uint8Array(binaire.length);
          for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
        }
        return octets;
      },
    });
  }
}
ajouterFichiers(vfsRoboto);

let secondeFace: Promise<void> | null = null;
let secondeChargee = false;

// Loads DejaVu Sans, once.
export function chargerSecondeFace(): Promise<void> {
  secondeFace ??= import("virtual:polices-dejavu").then(({ default: fichiers }) => {
    ajouterFichiers(fichiers);
    secondeChargee = true;
  });
  return secondeFace;
}

const documentVide = () => pdfMake.createPdf({ content: [] }, undefined, policesPdf, fichiersPdf).getStream() as never;

// Once: a throwaway document gives the library's classes to speed up. A
// library that does not lend itself to it still draws, only slower.
let accelere = false;
function accelerer(): void {
  if (accelere) return;
  accelere = true;
  try {
    const document = documentVide();
    grouperEcritures(document);
    allegerEtats(document);
    partagerPolices(document, policeTexte);
  } catch {
    // Left as the library is.
  }
}

// The layouts measure with the fonts as the renderer opens them, parsed once
// for the life of the page or worker.
fournirPolices((face): FaceOuverte | null => {
  if (face === "DejaVuSans" && !secondeChargee) return null;
  accelerer();
  const [normal, gras] =
    face === "Roboto" ? [policeTexte, "Roboto-Medium.ttf"] : ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"];
  const document = documentVide();
  return { normal: policeMesuree(fonteDe(document, normal)), gras: policeMesuree(fonteDe(document, gras)) };
});

interface FluxPdf {
  on(evenement: "data", ecouteur: (morceau: Uint8Array) => void): void;
  on(evenement: "end", ecouteur: () => void): void;
  on(evenement: "error", ecouteur: (erreur: unknown) => void): void;
  read(): Uint8Array | null;
  end(): void;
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
    const dessinee = textesDessines(definition);
    // The streams are packed once the file is written.
    if (compressionNative) dessinee.compress = false;
    const flux = pdfMake
      .createPdf(dessinee, undefined, policesPdf, fichiersPdf)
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
    flux.on("end", () => {
      if (compressionNative) comprimerFlux(joindre(morceaux)).then(resoudre, rejeter);
      else resoudre(joindre(morceaux));
    });
  });
}

// The PDF of a document built by `construire`, built again once the second
// face is loaded if its text turns out to need it.
export async function pdfDe(
  construire: () => TDocumentDefinitions,
  surAvancement?: (fraction: number) => void,
): Promise<Uint8Array> {
  try {
    return await pdfEnOctets(construire(), surAvancement);
  } catch (e) {
    if (!(e instanceof SecondeFaceAbsente)) throw e;
  }
  await chargerSecondeFace();
  return pdfEnOctets(construire(), surAvancement);
}
