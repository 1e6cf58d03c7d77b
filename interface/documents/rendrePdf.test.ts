// The faster ways of drawing a PDF give the very pages that the library's
// own stream events give: the same pixels once drawn by another renderer,
// the same texts at the same places in the same fonts. (Not the same bytes:
// the engine's zlib packs the streams, and a colour or line style the page
// already holds is not set again.) The reference is drawn by the library's
// minified copy, a module of its own that nothing of ours changes.
import * as moduleBrut from "pdfmake/build/pdfmake.min";
import vfs from "pdfmake/build/vfs_fonts";
import type { TDocumentDefinitions } from "pdfmake/interfaces";
import { describe, expect, it } from "vitest";
import { coursCharge } from "../test/documents/coursChargeDeTest";
import { etablissementTest } from "../test/documents/coursDeTest";
import { imagesPages } from "../test/documents/imagesPdfDeTest";
import { textesPdf } from "../test/documents/lirePdfDeTest";
import type { DemandePdf, GenrePdf } from "./demandePdf";
import { definitionPdf } from "./demandePdf";
import type { MessageTravailPdf } from "./messagesPdf";
import { pdfDe, policesPdf } from "./pdfEnOctets";
import { optionsExportDefaut } from "./piecesDocument";
import type { TravailleurPdf } from "./rendrePdf";
import { ServicePdf, rendrePdf } from "./rendrePdf";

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

// The texts as read back, each font by its name without the subset's tag.
const textes = (octets: Uint8Array) =>
  textesPdf(octets).map((t) => ({ ...t, police: t.police.replace(/^[A-Z]{6}\+/, "") }));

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
    "the %s: the same pages and texts as the library draws",
    async (_nom, genre, nombre) => {
      const reference = await parEvenements(definitionPdf(demande(genre)));
      const avancements: number[] = [];
      const rendu = await rendrePdf(demande(genre), (f) => avancements.push(f));
      const [images, imagesReference] = [imagesPages(rendu), imagesPages(reference)];
      expect(imagesReference.length).toBe(nombre);
      expect(images.length).toBe(nombre);
      expect(images.every((image, i) => image.equals(imagesReference[i]!))).toBe(true);
      expect(textes(rendu)).toEqual(textes(reference));
      // The drawing is heard from start to end.
      expect(avancements.at(-1)).toBe(1);
      expect(avancements.every((f, i) => f >= (avancements[i - 1] ?? 0))).toBe(true);
    },
    60_000,
  );
});

// A worker that draws in this process with the real renderer and the real
// messages, and that can fail as a browser's worker does.
class TravailleurDeTest implements TravailleurPdf {
  termine = false;
  private readonly ecouteurs = new Map<string, ((e: never) => void)[]>();

  constructor(private readonly panne: "error" | "messageerror" | "envoi" | null) {}

  addEventListener(type: string, ecouteur: (e: never) => void): void {
    this.ecouteurs.set(type, [...(this.ecouteurs.get(type) ?? []), ecouteur]);
  }

  postMessage({ numero, demande }: { numero: number; demande: DemandePdf }): void {
    if (this.panne === "envoi") throw new Error("DataCloneError");
    if (this.panne) {
      const message = "Out of memory";
      setTimeout(() => this.emettre(this.panne!, Object.assign(new Event(this.panne!), { message })), 0);
      return;
    }
    pdfDe(() => definitionPdf(demande)).then(
      (octets) => this.emettre("message", { data: { numero, octets } satisfies MessageTravailPdf }),
      (e: Error) => this.emettre("message", { data: { numero, erreur: e.message } satisfies MessageTravailPdf }),
    );
  }

  terminate(): void {
    this.termine = true;
  }

  private emettre(type: string, e: object): void {
    if (this.termine) return;
    for (const f of this.ecouteurs.get(type) ?? []) f(e as never);
  }
}

describe("the PDF worker's life", () => {
  const { donnees, resultats } = coursCharge();
  const demande: DemandePdf = {
    genre: "velmor",
    donnees,
    resultats,
    etablissement: etablissementTest(),
    options: { ...optionsExportDefaut },
    ids: [],
  };
  const entete = (octets: Uint8Array) => Buffer.from(octets.subarray(0, 5)).toString("latin1");

  // The workers a service starts, in order; the first ones fail as told.
  function service(pannes: ("error" | "messageerror" | "envoi" | "demarrage")[]) {
    const lances: TravailleurDeTest[] = [];
    const s = new ServicePdf({
      demarrer: () => {
        const panne = pannes[lances.length] ?? null;
        if (panne === "demarrage") {
          lances.push(new TravailleurDeTest(null));
          throw new Error("Worker refused");
        }
        const w = new TravailleurDeTest(panne);
        lances.push(w);
        return w;
      },
    });
    return { s, lances };
  }

  it.each([
    ["an error in the worker", "error" as const, "le moteur de rendu des PDF s'est arrêté (Out of memory)"],
    ["a message it cannot read", "messageerror" as const, "le moteur de rendu des PDF s'est arrêté (Out of memory)"],
    [
      "a worker that cannot start",
      "demarrage" as const,
      "le moteur de rendu des PDF n'a pas pu démarrer (Worker refused)",
    ],
  ])("%s fails that document with a French message; the next one gets a new worker", async (_cas, panne, texte) => {
    const { s, lances } = service([panne]);
    await expect(s.rendre(demande)).rejects.toThrow(new Error(texte));
    expect(lances[0]!.termine).toBe(panne !== "demarrage");
    expect(s.actif).toBe(false);

    expect(entete(await s.rendre(demande))).toBe("%PDF-");
    expect(lances).toHaveLength(2);
    expect(lances[1]!.termine).toBe(false);
  });

  it("keeps the worker it started ahead of a document for every later document", async () => {
    const { s, lances } = service([]);
    s.preparer();
    expect(s.actif).toBe(true);
    expect(entete(await s.rendre(demande))).toBe("%PDF-");
    s.preparer();
    expect(entete(await s.rendre(demande))).toBe("%PDF-");
    expect(lances).toHaveLength(1);
    expect(lances[0]!.termine).toBe(false);
    expect(s.actif).toBe(true);
  });

  it("a document the worker cannot be sent fails alone and the worker is kept", async () => {
    const { s, lances } = service(["envoi"]);
    await expect(s.rendre(demande)).rejects.toThrow(
      new Error("le document n'a pas pu être transmis au moteur de rendu des PDF (DataCloneError)"),
    );
    expect(lances[0]!.termine).toBe(false);
  });

  it("keeps one worker for documents asked while it is busy", async () => {
    const { s, lances } = service([]);
    const [a, b] = await Promise.all([s.rendre(demande), s.rendre(demande)]);
    expect([entete(a), entete(b)]).toEqual(["%PDF-", "%PDF-"]);
    expect(entete(await s.rendre(demande))).toBe("%PDF-");
    expect(lances).toHaveLength(1);
    expect(lances[0]!.termine).toBe(false);
  });
});
