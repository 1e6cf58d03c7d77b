// Renders a PDF in a worker of the app's own origin, so the page never
// stalls on a long document. The worker is started at the first document (or
// when a dialog may soon ask for one) and kept for the page's life: the PDF
// library, its fonts and the words it has shaped are loaded once, not at
// every export. Only where there is no Worker at all (the interface tests)
// is the document drawn in the page.

import type { DemandePdf } from "./demandePdf";
import type { MessageTravailPdf } from "./messagesPdf";

// What the page needs of a worker.
export interface TravailleurPdf {
  postMessage(message: { numero: number; demande: DemandePdf }): void;
  terminate(): void;
  addEventListener(type: "message", ecouteur: (e: MessageEvent<MessageTravailPdf>) => void): void;
  addEventListener(type: "error" | "messageerror", ecouteur: (e: Event) => void): void;
}

export interface ReglagesPdf {
  // Null where the page has no Worker: documents are drawn in the page.
  demarrer: (() => TravailleurPdf) | null;
}

interface Attente {
  resoudre: (octets: Uint8Array) => void;
  rejeter: (erreur: Error) => void;
  surAvancement?: (fraction: number) => void;
}

export const texteArretTravailleur = "le moteur de rendu des PDF s'est arrêté";
export const texteDemarrageTravailleur = "le moteur de rendu des PDF n'a pas pu démarrer";
export const texteEnvoiTravailleur = "le document n'a pas pu être transmis au moteur de rendu des PDF";

// The program's page always has a worker: its build leaves the renderer out
// of the page's own scripts.
async function dansLaPage(demande: DemandePdf, surAvancement?: (fraction: number) => void): Promise<Uint8Array> {
  if (import.meta.env.PROD) throw new Error(texteDemarrageTravailleur);
  // The layouts too: only the worker needs them otherwise.
  const [{ pdfDe }, { definitionPdf }] = await Promise.all([import("./pdfEnOctets"), import("./demandePdf")]);
  return pdfDe(() => definitionPdf(demande), surAvancement);
}

const avecDetail = (texte: string, detail: unknown) => {
  const d = detail instanceof Error ? detail.message : typeof detail === "string" ? detail : "";
  return new Error(d ? `${texte} (${d})` : texte);
};

export class ServicePdf {
  private travailleur: TravailleurPdf | null = null;
  private suivant = 0;
  private readonly attentes = new Map<number, Attente>();

  constructor(private readonly reglages: ReglagesPdf) {}

  // A worker is running (for the tests and the benchmarks' reading).
  get actif(): boolean {
    return this.travailleur !== null;
  }

  // Starts the worker ahead of the first document (it loads the PDF library
  // as it starts).
  preparer(): void {
    if (!this.reglages.demarrer || this.travailleur) return;
    try {
      this.travailleur = this.lancer();
    } catch {
      // The document that follows tries again and says why it failed.
    }
  }

  rendre(demande: DemandePdf, surAvancement?: (fraction: number) => void): Promise<Uint8Array> {
    if (!this.reglages.demarrer) return dansLaPage(demande, surAvancement);
    return new Promise((resoudre, rejeter) => {
      try {
        this.travailleur ??= this.lancer();
      } catch (e) {
        rejeter(avecDetail(texteDemarrageTravailleur, e));
        return;
      }
      const numero = ++this.suivant;
      this.attentes.set(numero, { resoudre, rejeter, surAvancement });
      try {
        this.travailleur.postMessage({ numero, demande });
      } catch (e) {
        // A request the worker cannot be sent: only this document fails.
        this.attentes.delete(numero);
        rejeter(avecDetail(texteEnvoiTravailleur, e));
      }
    });
  }

  private lancer(): TravailleurPdf {
    const w = this.reglages.demarrer!();
    w.addEventListener("message", (e) => this.recevoir(w, e.data));
    // Any uncaught error in it, a failed start included: it is ended, what
    // it held fails, and the next document starts another.
    const echec = (e: Event) => this.abandonner(w, avecDetail(texteArretTravailleur, (e as ErrorEvent).message));
    w.addEventListener("error", echec);
    w.addEventListener("messageerror", echec);
    return w;
  }

  private recevoir(w: TravailleurPdf, data: MessageTravailPdf): void {
    if (w !== this.travailleur) return;
    const attente = this.attentes.get(data.numero);
    if (!attente) return;
    if ("avancement" in data) {
      attente.surAvancement?.(data.avancement);
      return;
    }
    this.attentes.delete(data.numero);
    if ("octets" in data) attente.resoudre(data.octets);
    else attente.rejeter(new Error(data.erreur));
  }

  private abandonner(w: TravailleurPdf, erreur: Error): void {
    if (w !== this.travailleur) return;
    this.travailleur = null;
    w.terminate();
    const enCours = [...this.attentes.values()];
    this.attentes.clear();
    for (const a of enCours) a.rejeter(erreur);
  }
}

const service = new ServicePdf({
  demarrer:
    typeof Worker === "undefined"
      ? null
      : () => new Worker(new URL("./travailPdf.ts", import.meta.url), { type: "module" }) as TravailleurPdf,
});

export const preparerPdf = (): void => service.preparer();

export const rendrePdf = (demande: DemandePdf, surAvancement?: (fraction: number) => void): Promise<Uint8Array> =>
  service.rendre(demande, surAvancement);
