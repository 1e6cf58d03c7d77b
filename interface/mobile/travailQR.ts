// The image reader's worker: decodes the picture and looks for a QR code in
// it, off the page's thread.

import { texteEchec } from "@velmor/core/expliquerEchec";
import { lireCodeImage } from "./lectureQR";

export type MessageTravailQR = { texte: string | null } | { erreur: string };

interface Portee {
  onmessage: ((e: MessageEvent<Uint8Array<ArrayBuffer>>) => void) | null;
  postMessage(message: MessageTravailQR): void;
}

const portee = self as unknown as Portee;

portee.onmessage = async ({ data: octets }) => {
  try {
    // The page's policy blocks blob: URLs, so the bytes go to createImageBitmap directly.
    const image = await createImageBitmap(new Blob([octets]));
    try {
      const toile = new OffscreenCanvas(image.width, image.height);
      const contexte = toile.getContext("2d");
      if (!contexte) throw new Error("no 2D drawing context in the image reader");
      contexte.drawImage(image, 0, 0);
      portee.postMessage({ texte: lireCodeImage(contexte.getImageData(0, 0, image.width, image.height)) });
    } finally {
      image.close();
    }
  } catch (erreur) {
    portee.postMessage({ erreur: texteEchec(erreur) });
  }
};
