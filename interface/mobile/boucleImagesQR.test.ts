import { describe, expect, it } from "vitest";
import { demarrerBoucleImages, intervalleImagesMs } from "./boucleImagesQR";
import { ImagesDeTest } from "../test/mobile/ImagesDeTest";
import { pixelsQR } from "../test/mobile/imagesQRDeTest";

const code = (n: number) => pixelsQR(`VQR1|p|${n}|9|QQ==`);

function lancer() {
  const images = new ImagesDeTest();
  const lus: string[] = [];
  const arreter = demarrerBoucleImages(images, (texte) => lus.push(texte));
  return { images, lus, arreter };
}

describe("demarrerBoucleImages", () => {
  it("decodes at most one frame every 150 ms, by the frames' time stamps", () => {
    expect(intervalleImagesMs).toBe(150);
    const { images, lus } = lancer();
    // Each frame shows a code of its own: the codes read tell which frames were decoded.
    const instants = [16, 116, 165, 166, 300, 316, 466];
    instants.forEach((instant, n) => images.montrer(instant, code(n + 1)));
    expect(lus).toEqual(["VQR1|p|1|9|QQ==", "VQR1|p|4|9|QQ==", "VQR1|p|6|9|QQ==", "VQR1|p|7|9|QQ=="]);
  });

  it("counts a frame with nothing to read yet as the last one that passed", () => {
    const { images, lus } = lancer();
    images.montrer(0, null);
    images.montrer(100, code(1));
    images.montrer(150, code(2));
    expect(lus).toEqual(["VQR1|p|2|9|QQ=="]);
  });

  it("hands over any text found, and nothing for a frame without a code", () => {
    const { images, lus } = lancer();
    images.montrer(0, pixelsQR("https://exemple.fr/menu"));
    images.montrer(200, pixelsQR("VQR1|p|1|1|QQ==", { inverse: true }));
    expect(lus).toEqual(["https://exemple.fr/menu"]);
  });

  it("goes on after a frame that cannot be read", () => {
    const { images, lus } = lancer();
    images.montrer(0, new Error("InvalidStateError"));
    images.montrer(150, code(3));
    expect(lus).toEqual(["VQR1|p|3|9|QQ=="]);
  });

  it("asks for no frame once stopped, and reads none that was already due", () => {
    const { images, lus, arreter } = lancer();
    images.montrer(0, code(1));
    expect(images.demandes).toBe(1);
    arreter();
    expect(images.demandes).toBe(0);
    images.montrer(500, code(2));
    expect(lus).toEqual(["VQR1|p|1|9|QQ=="]);
  });

  it("stops even when the due frame fires after the stop", () => {
    // A platform that cannot take a request back.
    class SansRetrait extends ImagesDeTest {
      override annulerImage(): void {}
    }
    const images = new SansRetrait();
    const lus: string[] = [];
    const arreter = demarrerBoucleImages(images, (texte) => lus.push(texte));
    arreter();
    images.montrer(0, code(1));
    expect(lus).toEqual([]);
    expect(images.demandes).toBe(0);
  });
});
