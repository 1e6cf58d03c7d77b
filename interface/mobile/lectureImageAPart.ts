// Reads the QR code of an image in a worker of the app's own origin: a photo
// decoded at full size with both inversions takes seconds, which the page's
// thread must not spend. One worker per image, ended once it answered.

import type { MessageTravailQR } from "./travailQR";

export function lireCodeDansImageAPart(octets: Uint8Array): Promise<string | null> {
  return new Promise((resoudre, rejeter) => {
    const travailleur = new Worker(new URL("./travailQR.ts", import.meta.url), { type: "module" });
    const finir = () => travailleur.terminate();
    travailleur.addEventListener("message", ({ data }: MessageEvent<MessageTravailQR>) => {
      finir();
      if ("erreur" in data) rejeter(new Error(data.erreur));
      else resoudre(data.texte);
    });
    // A worker that could not start, or threw outside its handler.
    travailleur.addEventListener("error", (e) => {
      finir();
      rejeter(new Error(e.message || "the image reader stopped"));
    });
    const copie = new Uint8Array(octets);
    travailleur.postMessage(copie, [copie.buffer]);
  });
}
