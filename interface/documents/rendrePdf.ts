// Renders a PDF in a worker of the app's own origin, so the page never
// stalls on a long document; where the page cannot start one (tests, a web
// view refusing it), in the page. Either way the PDF library is loaded on
// the first document only.

import type { DemandePdf } from "./demandePdf";
import type { MessageTravailPdf } from "./messagesPdf";

interface Attente {
  demande: DemandePdf;
  surAvancement?: (fraction: number) => void;
  resoudre: (octets: Uint8Array) => void;
  rejeter: (erreur: Error) => void;
}

// One worker for the life of the page, started at the first document.
let travailleur: Worker | null = null;
let refuse = typeof Worker === "undefined";
let suivant = 0;
const attentes = new Map<number, Attente>();

async function dansLaPage(demande: DemandePdf, surAvancement?: (fraction: number) => void): Promise<Uint8Array> {
  // The layouts too: only the worker needs them otherwise.
  const [{ pdfEnOctets }, { definitionPdf }] = await Promise.all([import("./pdfEnOctets"), import("./demandePdf")]);
  return pdfEnOctets(definitionPdf(demande), surAvancement);
}

// A worker that could not start: what it held is drawn in the page.
function abandonner(): void {
  refuse = true;
  travailleur?.terminate();
  travailleur = null;
  const enCours = [...attentes.values()];
  attentes.clear();
  for (const a of enCours) dansLaPage(a.demande, a.surAvancement).then(a.resoudre, a.rejeter);
}

function recevoir({ data }: MessageEvent<MessageTravailPdf>): void {
  const attente = attentes.get(data.numero);
  if (!attente) return;
  if ("avancement" in data) {
    attente.surAvancement?.(data.avancement);
    return;
  }
  attentes.delete(data.numero);
  if ("octets" in data) attente.resoudre(data.octets);
  else attente.rejeter(new Error(data.erreur));
}

function demarrer(): Worker {
  const w = new Worker(new URL("./travailPdf.ts", import.meta.url), { type: "module" });
  w.addEventListener("message", recevoir);
  w.addEventListener("error", abandonner);
  return w;
}

// Starts the worker ahead of the first document (it loads the PDF library
// as it starts), for a dialog that may soon ask for one.
export function preparerPdf(): void {
  if (refuse) return;
  try {
    travailleur ??= demarrer();
  } catch {
    abandonner();
  }
}

export function rendrePdf(demande: DemandePdf, surAvancement?: (fraction: number) => void): Promise<Uint8Array> {
  if (refuse) return dansLaPage(demande, surAvancement);
  return new Promise((resoudre, rejeter) => {
    const numero = ++suivant;
    attentes.set(numero, { demande, surAvancement, resoudre, rejeter });
    try {
      travailleur ??= demarrer();
      travailleur.postMessage({ numero, demande });
    } catch {
      abandonner();
    }
  });
}
