// Real QR code images for the tests of this folder: pixels drawn from the
// modules that the qrcode package computes, PNG files written and read with
// pngjs (standing in for the web view's image decoder, which node lacks).

import { PNG } from "pngjs";
import QRCode from "qrcode";
import { lireCodeImage } from "../../mobile/lectureQR";
import type { Pixels } from "../../mobile/lectureQR";

const marge = 4;
const echelle = 4;

// A dark code on light ground; `inverse` draws it light on dark.
export function pixelsQR(texte: string, { inverse = false }: { inverse?: boolean } = {}): Pixels {
  const modules = QRCode.create(texte, { errorCorrectionLevel: "M" }).modules;
  const cote = (modules.size + 2 * marge) * echelle;
  const data = new Uint8ClampedArray(cote * cote * 4);
  for (let y = 0; y < cote; y++) {
    for (let x = 0; x < cote; x++) {
      const colonne = Math.floor(x / echelle) - marge;
      const ligne = Math.floor(y / echelle) - marge;
      const dedans = colonne >= 0 && ligne >= 0 && colonne < modules.size && ligne < modules.size;
      const fonce = (dedans && modules.get(ligne, colonne) !== 0) !== inverse;
      const i = (y * cote + x) * 4;
      data.fill(fonce ? 0 : 255, i, i + 3);
      data[i + 3] = 255;
    }
  }
  return { data, width: cote, height: cote };
}

export function pixelsUnis(width: number, height: number, gris: number): Pixels {
  const data = new Uint8ClampedArray(width * height * 4).fill(gris);
  for (let i = 3; i < data.length; i += 4) data[i] = 255;
  return { data, width, height };
}

export function pngDe(pixels: Pixels): Uint8Array {
  const png = new PNG({ width: pixels.width, height: pixels.height });
  png.data = Buffer.from(pixels.data);
  return new Uint8Array(PNG.sync.write(png));
}

// Throws on bytes that are not a PNG file, as an image decoder does.
export async function pixelsDePng(octets: Uint8Array): Promise<Pixels> {
  const png = PNG.sync.read(Buffer.from(octets));
  return { data: new Uint8ClampedArray(png.data), width: png.width, height: png.height };
}

// The image reader of the page's platform, with pngjs for the decoder: the
// same reading of the code, in the test's thread.
export async function codeDePng(octets: Uint8Array): Promise<string | null> {
  return lireCodeImage(await pixelsDePng(octets));
}
