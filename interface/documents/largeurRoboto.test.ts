import * as moduleBrut from "pdfmake/build/pdfmake";
import vfs from "pdfmake/build/vfs_fonts";
import { describe, expect, it } from "vitest";
import { largeurRoboto, tenirSurUneLigne } from "./largeurRoboto";
import { policesPdf } from "./pdfEnOctets";

type PdfMake = typeof moduleBrut;
const pdfMake: PdfMake = (moduleBrut as unknown as { default?: PdfMake }).default ?? moduleBrut;

// The font as the renderer opens it, and its own measure (kerning included).
interface DocumentPdfKit {
  font(fichier: string): DocumentPdfKit;
  fontSize(taille: number): DocumentPdfKit;
  widthOfString(texte: string): number;
  _font: { font: { unitsPerEm: number; glyphForCodePoint(code: number): { advanceWidth: number } } };
}
const document = pdfMake
  .createPdf({ content: [] }, undefined, policesPdf, vfs)
  .getStream() as unknown as DocumentPdfKit;
const police = document.font("Roboto-Regular.ttf")._font.font;
const mesureDuRendu = (texte: string, taille: number) =>
  document.font("Roboto-Regular.ttf").fontSize(taille).widthOfString(texte);

describe("largeurRoboto", () => {
  const codes = [
    ...Array.from({ length: 0x7f - 0x20 }, (_, i) => 0x20 + i),
    ...Array.from({ length: 0x180 - 0xa0 }, (_, i) => 0xa0 + i),
    0x2013,
    0x2014,
    0x2019,
    0x201c,
    0x201d,
    0x2026,
    0x20ac,
    0x2212,
  ];

  it("gives every listed character the advance of the font the documents are drawn with", () => {
    const ecarts = codes.filter(
      (c) => largeurRoboto(String.fromCodePoint(c), police.unitsPerEm) !== police.glyphForCodePoint(c).advanceWidth,
    );
    expect(ecarts.map((c) => c.toString(16))).toEqual([]);
  });

  it.each([
    "Séance 12 : notions du chapitre, exemples commentés au tableau et exercices d'application en binômes",
    "AVAWAT Te Yo Ty LT ff fi",
    "Kowalczyk-Dąbrowska Łukasz · Œuvre — « 30 sept. »",
    "Justifié",
  ])('is never narrower than the drawn text, and close to it: "%s"', (texte) => {
    const rendu = mesureDuRendu(texte, 7.5);
    expect(largeurRoboto(texte, 7.5)).toBeGreaterThanOrEqual(rendu - 1e-9);
    expect(largeurRoboto(texte, 7.5)).toBeLessThan(rendu * 1.05);
  });

  it("counts an unlisted character as a whole em", () => {
    expect(largeurRoboto("\u4e2d", 10)).toBe(10);
  });
});

describe("tenirSurUneLigne", () => {
  it.each([
    ["a text that fits stays whole", "Routage statique", 200, "Routage statique"],
    ["runs of spaces and line feeds become one space", "Routage\n  statique ", 200, "Routage statique"],
    [
      "a long text ends after a whole word",
      "Séance 1 : notions du chapitre, exemples commentés au tableau",
      106,
      "Séance 1 : notions du chapitre\u2026",
    ],
    [
      "a punctuation mark before the cut goes",
      "Séance 1 : notions, exemples commentés au tableau",
      75,
      "Séance 1 : notions\u2026",
    ],
    ["a single long word is cut inside", "Anticonstitutionnellement", 46, "Anticonstitu\u2026"],
  ])("%s", (_cas, texte, largeur, attendu) => {
    const tenu = tenirSurUneLigne(texte, largeur, 7.5);
    expect(tenu).toBe(attendu);
    expect(largeurRoboto(tenu, 7.5)).toBeLessThanOrEqual(largeur);
  });
});
