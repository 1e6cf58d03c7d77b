// The PDF worker: builds and renders a document off the page's thread, so
// the page answers while a long document is drawn. Loaded from the app's own
// origin, like every interface file.

// First: the timers the PDF library keeps when it loads.
import { texteEchec } from "@velmor/core/expliquerEchec";
import "./minuterieRapide";
import type { DemandePdf } from "./demandePdf";
import { definitionPdf } from "./demandePdf";
import { pdfDe } from "./pdfEnOctets";
import type { MessageTravailPdf } from "./messagesPdf";

interface Portee {
  onmessage: ((e: MessageEvent<{ numero: number; demande: DemandePdf }>) => void) | null;
  postMessage(message: MessageTravailPdf, transfert?: Transferable[]): void;
}

const portee = self as unknown as Portee;
const intervalleAvancement = 100;

portee.onmessage = async ({ data: { numero, demande } }) => {
  // A visible change of the bar, ten times a second at most: each step is a
  // frame the page paints (in software here), at the cost of the drawing.
  let dernier = 0;
  let envoye = performance.now();
  const surAvancement = (fraction: number) => {
    if (fraction < 1 && (fraction - dernier < 0.01 || performance.now() - envoye < intervalleAvancement)) return;
    dernier = fraction;
    envoye = performance.now();
    portee.postMessage({ numero, avancement: fraction });
  };
  try {
    const octets = await pdfDe(() => definitionPdf(demande), surAvancement);
    portee.postMessage({ numero, octets }, [octets.buffer]);
  } catch (erreur) {
    portee.postMessage({ numero, erreur: texteEchec(erreur) });
  }
};
