// jsQR over a frame or an image. Camera frames skip the colour-inverted pass,
// which would double the work of every decoded frame; an image is read once,
// so it gets jsQR's default, every attempt (a code shown light on dark reads).

import jsQR from "jsqr";
import type { Options } from "jsqr";

// An image's pixels as a canvas gives them, RGBA.
export interface Pixels {
  readonly data: Uint8ClampedArray;
  readonly width: number;
  readonly height: number;
}

// jsqr 1.4 writes the options of each call into its module-wide defaults, so
// after one camera frame a call "with defaults" would skip the inverted pass:
// both sides always name their attempts.
const optionsCamera: Options = { inversionAttempts: "dontInvert" };
const optionsImage: Options = { inversionAttempts: "attemptBoth" };

// jsqr may throw on some pictures (fewer finder patterns than it expects):
// the camera loop skips that frame, the image decoding reports it.
function lire(pixels: Pixels, options: Options): string | null {
  const code = jsQR(pixels.data, pixels.width, pixels.height, { ...options });
  return code && code.data !== "" ? code.data : null;
}

export function lireCodeCamera(pixels: Pixels): string | null {
  return lire(pixels, optionsCamera);
}

export function lireCodeImage(pixels: Pixels): string | null {
  return lire(pixels, optionsImage);
}
