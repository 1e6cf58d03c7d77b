import * as moduleBrut from "pdfmake/build/pdfmake";
import vfsRoboto from "pdfmake/build/vfs_fonts";
import vfsDejaVu from "virtual:polices-dejavu";
import { beforeAll, describe, expect, it } from "vitest";
import { textesPdf } from "../test/documents/lirePdfDeTest";
import { largeurTexte, marqueNonDessine, segments, tenirSurUneLigne } from "./mesureTexte";
import { lignesDe } from "./hauteurContenu";
import { chargerSecondeFace, pdfEnOctets, policesPdf } from "./pdfEnOctets";

type PdfMake = typeof moduleBrut;
const pdfMake: PdfMake = (moduleBrut as unknown as { default?: PdfMake }).default ?? moduleBrut;

// The fonts as the renderer opens them, in a document of the test's own.
interface Fonte {
  font: { unitsPerEm: number; glyphForCodePoint(code: number): { advanceWidth: number }; characterSet: number[] };
}
const document = pdfMake
  .createPdf({ content: [] }, undefined, policesPdf, { ...vfsRoboto, ...vfsDejaVu })
  .getStream() as unknown as { font(fichier: string): { _font: Fonte } };
const fonte = (fichier: string) => document.font(fichier)._font.font;

const textes = [
  "Séance 12 : notions du chapitre, exemples commentés au tableau",
  "AVAWAT Te Yo Ty LT ff fi",
  "Logique : ¬, ∧, ∨, ⇒ ; ∀ x ∈ ℕ, A ⊂ B",
  "Şükrü İsmail YILMAZ",
  "Αλέξανδρος Παπαδόπουλος",
  "Дмитрий Иванович Соколов",
  "Nguyễn Thị Phương Thảo",
  "محمد Ben Salah",
  "Léa 😀 Martin",
];

// Each text then "|", a run of its own, on one line: where the renderer puts
// the "|" is the width it gave the text.
async function largeursDessinees(taille: number, gras: boolean): Promise<number[]> {
  const octets = await pdfEnOctets({
    pageSize: { width: 2000, height: 2000 },
    pageMargins: 20,
    content: textes.map((t) => ({ text: [t, "|"], fontSize: taille, bold: gras })),
  });
  const barres = textesPdf(octets)
    .filter((m) => m.texte === "|")
    .sort((a, b) => a.haut - b.haut);
  expect(barres).toHaveLength(textes.length);
  return barres.map((b) => b.gauche - 20);
}

// Every text here needs the second face.
beforeAll(chargerSecondeFace);

describe("largeurTexte", () => {
  it("is the sum of the fonts' own advances, in both faces", () => {
    const roboto = fonte("Roboto-Regular.ttf");
    const dejavu = fonte("DejaVuSans.ttf");
    // Single characters: no kerning pair can apply.
    const cas: [string, typeof roboto][] = [
      ["A", roboto],
      ["é", roboto],
      ["Ş", roboto],
      ["Ж", roboto],
      ["ệ", roboto],
      ["∀", dejavu],
      ["ℕ", dejavu],
      ["⇒", dejavu],
      ["😀", dejavu],
    ];
    for (const [c, f] of cas) {
      expect(largeurTexte(c, 10), c).toBeCloseTo(
        (f.glyphForCodePoint(c.codePointAt(0)!).advanceWidth * 10) / f.unitsPerEm,
        9,
      );
    }
  });

  it.each([
    ["regular", false],
    ["bold", true],
  ])("in %s, is the width the renderer draws", async (_nom, gras) => {
    const dessinees = await largeursDessinees(10, gras);
    textes.forEach((t, i) => expect(largeurTexte(t, 10, gras), t).toBeCloseTo(dessinees[i]!, 2));
  });
});

describe("segments", () => {
  it.each([
    [
      "French, Turkish, Greek, Cyrillic and Vietnamese stay in Roboto",
      "Élodie Şükrü Αλέξης Дмитрий Thảo",
      [["Roboto", "Élodie Şükrü Αλέξης Дмитрий Thảo"]],
    ],
    [
      'maths symbols go to "DejaVu Sans", the spaces after them with them',
      "Logique : ¬, ∧ ; ∀ x ∈ ℕ",
      [
        ["Roboto", "Logique : ¬, "],
        ["DejaVuSans", "∧ "],
        ["Roboto", "; "],
        ["DejaVuSans", "∀ "],
        ["Roboto", "x "],
        ["DejaVuSans", "∈ ℕ"],
      ],
    ],
    ["a decomposed capital is drawn composed", "I\u0307smail", [["Roboto", "İsmail"]]],
    [
      'Arabic and an emoji "DejaVu Sans" draws, the space after a right-to-left word kept apart',
      "محمد 😀",
      [
        ["DejaVuSans", "محمد"],
        ["Roboto", " "],
        ["DejaVuSans", "😀"],
      ],
    ],
    [
      "the words of a right-to-left phrase in its order, the last one first",
      "عبد الله Ben",
      [
        ["DejaVuSans", "الله"],
        ["Roboto", " "],
        ["DejaVuSans", "عبد"],
        ["Roboto", " Ben"],
      ],
    ],
    ["an emoji no face draws is one visible mark", "a\u{1f9d1}\u200d\u{1f393}b", [["Roboto", `a${marqueNonDessine}b`]]],
  ])("%s", (_cas, texte, attendus) => {
    expect(segments(texte).map((s) => [s.face, s.texte])).toEqual(attendus);
  });

  it("a character the bold face lacks is drawn by the regular one", () => {
    // U+1D5A0, mathematical sans-serif capital A: in DejaVu Sans, not in its bold.
    expect(segments("x \u{1d5a0}", true)).toEqual([
      { texte: "x ", face: "Roboto", gras: true },
      { texte: "\u{1d5a0}", face: "DejaVuSans", gras: false },
    ]);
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
    ["symbols are measured in their own face", "Logique : ¬, ∧, ∨, ⇒ ; ∀ x ∈ ℕ", 70, "Logique : ¬, ∧, ∨, ⇒\u2026"],
  ])("%s", (_cas, texte, largeur, attendu) => {
    const tenu = tenirSurUneLigne(texte, largeur, 7.5);
    expect(tenu).toBe(attendu);
    expect(largeurTexte(tenu, 7.5)).toBeLessThanOrEqual(largeur);
  });
});

describe("the line count of the layouts, in both faces", () => {
  const cas: [string, number][] = [
    ["Séance 12 : notions du chapitre, exemples commentés au tableau et exercices", 90],
    ["Logique : ¬, ∧, ∨, ⇒ ; ∀ x ∈ ℕ ; A ⊂ B ⇒ ∀ x ∈ A, x ∈ B", 60],
    ["Wolfeschlegelsteinhausenbergerdorff", 50],
    ["Deux lignes\nla seconde plus longue que la colonne", 120],
  ];

  it("counts the lines the renderer draws in a column, never fewer", async () => {
    const octets = await pdfEnOctets({
      pageSize: { width: 2000, height: 2000 },
      pageMargins: 20,
      content: {
        columns: cas.map(([texte, largeur]) => ({ width: largeur, text: texte, fontSize: 9 })),
        columnGap: 20,
      },
    });
    const mots = textesPdf(octets);
    let gauche = 20;
    for (const [texte, largeur] of cas) {
      const dedans = mots.filter((m) => m.gauche >= gauche - 0.01 && m.gauche < gauche + largeur);
      const lignes = new Set(dedans.map((m) => m.haut.toFixed(2))).size;
      const comptees = lignesDe(texte, largeur, 9).length;
      expect(comptees, texte).toBeGreaterThanOrEqual(lignes);
      expect(comptees, texte).toBeLessThanOrEqual(lignes + 1);
      gauche += largeur + 20;
    }
  });
});
