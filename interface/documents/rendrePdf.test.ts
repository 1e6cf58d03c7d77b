// The faster ways of drawing a PDF give the very file that the library's
// own stream events give: same texts, fonts, pages and splits. The reference
// is drawn by the library's minified copy, a module of its own that nothing
// of ours changes.
import * as moduleBrut from "pdfmake/build/pdfmake.min";
import vfs from "pdfmake/build/vfs_fonts";
import type { TDocumentDefinitions } from "pdfmake/interfaces";
import { describe, expect, it } from "vitest";
import { coursCharge } from "../test/documents/coursChargeDeTest";
import { etablissementTest } from "../test/documents/coursDeTest";
import type { GenrePdf } from "./demandePdf";
import { definitionPdf } from "./demandePdf";
import { policesPdf } from "./pdfEnOctets";
import { optionsExportDefaut } from "./piecesDocument";
import { rendrePdf } from "./rendrePdf";

type PdfMake = typeof moduleBrut;
const pdfMake: PdfMake = (moduleBrut as unknown as { default?: PdfMake }).default ?? moduleBrut;

// The file as the stream's events hand it over, chunk after chunk.
function parEvenements(definition: TDocumentDefinitions): Promise<Uint8Array> {
  return new Promise((ok, ko) => {
    const flux = pdfMake
      .createPdf(definition, undefined, policesPdf, vfs)
      .getStream() as unknown as NodeJS.ReadableStream & { end(): void };
    const morceaux: Uint8Array[] = [];
    flux.on("data", (m: Uint8Array) => morceaux.push(m));
    flux.on("error", ko);
    flux.on("end", () => ok(Buffer.concat(morceaux)));
    flux.end();
  });
}

// Only the creation time differs from one drawing to the next, and the file
// identifier made from it.
const sansDate = (octets: Uint8Array) =>
  Buffer.from(octets)
    .toString("latin1")
    .replace(/\(D:\d{14}Z\)/, "")
    .replace(/\/ID \[<[0-9a-f]+> <[0-9a-f]+>\]/, "");
const pages = (texte: string) => texte.match(/\/Type \/Page\b(?!s)/g)?.length ?? 0;

describe("rendrePdf on a heavy course", () => {
  const { donnees, resultats } = coursCharge();
  const demande = (genre: GenrePdf) => ({
    genre,
    donnees,
    resultats,
    etablissement: etablissementTest(),
    options: { ...optionsExportDefaut },
    ids: donnees.etudiants.map((e) => e.id),
  });

  it.each([
    ["justifications", "justificatifs" as const, 40],
    ["sign-in sheets", "emargement" as const, 120],
    ["attendance grid", "presence" as const, 6],
    ["class log", "velmor" as const, 3],
  ])(
    "the %s: the same file, byte for byte but its date",
    async (_nom, genre, nombre) => {
      const reference = sansDate(await parEvenements(definitionPdf(demande(genre))));
      const avancements: number[] = [];
      const rendu = sansDate(await rendrePdf(demande(genre), (f) => avancements.push(f)));
      expect(pages(reference)).toBe(nombre);
      expect(rendu.length).toBe(reference.length);
      expect(rendu === reference).toBe(true);
      // The drawing is heard from start to end.
      expect(avancements.at(-1)).toBe(1);
      expect(avancements.every((f, i) => f >= (avancements[i - 1] ?? 0))).toBe(true);
    },
    60_000,
  );
});
