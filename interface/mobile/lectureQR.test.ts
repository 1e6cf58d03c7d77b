import { describe, expect, it } from "vitest";
import { pixelsQR, pixelsUnis } from "../test/mobile/imagesQRDeTest";
import { lireCodeCamera, lireCodeImage } from "./lectureQR";

const texte = "VQR1|8f3a2c1d|2|3|H4sIAAAAAAAAA6tWKkktLlGyUlAqS8wpTVWqBQBGYlr8FgAAAA==";

describe("lireCodeCamera and lireCodeImage", () => {
  it.each([
    ["a dark code on light ground, camera", lireCodeCamera, false, texte],
    ["a dark code on light ground, image", lireCodeImage, false, texte],
    ["a light code on dark ground, camera (no inverted pass)", lireCodeCamera, true, null],
    ["a light code on dark ground, image", lireCodeImage, true, texte],
  ])("%s", (_cas, lire, inverse, attendu) => {
    expect(lire(pixelsQR(texte, { inverse }))).toBe(attendu);
  });

  it("still tries the inverted image after camera frames were read", () => {
    expect(lireCodeCamera(pixelsQR(texte, { inverse: true }))).toBeNull();
    expect(lireCodeImage(pixelsQR(texte, { inverse: true }))).toBe(texte);
  });

  it.each([
    ["camera", lireCodeCamera],
    ["image", lireCodeImage],
  ])("gives null without a code (%s)", (_cas, lire) => {
    expect(lire(pixelsUnis(120, 90, 255))).toBeNull();
  });
});
