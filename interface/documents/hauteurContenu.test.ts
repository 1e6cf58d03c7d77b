// The height estimate beside the real renderer: a text laid out by the PDF
// library, read back line by line, never takes more lines than estimated,
// and not many fewer.
import { describe, expect, it } from "vitest";
import { lignesPdf } from "../test/documents/lirePdfDeTest";
import { hauteurContenu, hauteurLigne, lignesDe, texteDe } from "./hauteurContenu";
import { pdfEnOctets } from "./pdfEnOctets";

const phrase =
  "Routage statique et dynamique : tables, métriques, exemples commentés au tableau, exercices d'application en binômes. ";
const textes: [string, string][] = [
  ["a French paragraph", phrase.repeat(12).trim()],
  ["paragraphs and blank lines", `${phrase}\n\n${phrase.repeat(3)}\nFin.`],
  ["a name without a break point", "Wolfeschlegelsteinhausenbergerdorff".repeat(8)],
  ["wide capitals", "MMMM WWWW ÉÉÉÉ QQQQ ".repeat(20).trim()],
  ["digits and signs", "+0,25 −0,50 12/10/2025 08:00–10:00 · ".repeat(15).trim()],
];
const mises: [number, number, boolean][] = [
  [60, 9, false],
  [120, 9, false],
  [239, 10, false],
  [661, 9, false],
  [140, 7.5, false],
  [200, 10, true],
];

async function lignesRendues(texte: string, largeur: number, taille: number, gras: boolean) {
  const octets = await pdfEnOctets({
    pageSize: { width: largeur + 20, height: 14400 },
    pageMargins: [10, 10, 10, 10],
    content: [{ text: texte, fontSize: taille, bold: gras }],
  });
  return lignesPdf(octets);
}

describe("the height of a text, estimated before it is laid out", () => {
  const cas = textes.flatMap(([nom, texte]) =>
    mises.map(([largeur, taille, gras]) => [nom, largeur, taille, gras ? "bold" : "regular", texte] as const),
  );
  it.each(cas)("%s, %i points wide at size %d, %s", async (_nom, largeur, taille, graisse, texte) => {
    const gras = graisse === "bold";
    const rendues = await lignesRendues(texte, largeur, taille, gras);
    // Blank lines are not drawn: count them from the text.
    const vides = texte.split("\n").filter((p) => p === "").length;
    const estimees = lignesDe(texte, largeur, taille, gras).length;
    expect(estimees).toBeGreaterThanOrEqual(rendues.length + vides);
    expect(estimees).toBeLessThanOrEqual(Math.ceil((rendues.length + vides) * 1.1) + 1);
    // The estimated line is at least the renderer's (a blank line is two).
    const ecarts = rendues.slice(1).map((l, i) => l.haut - rendues[i]!.haut);
    expect(Math.min(...ecarts)).toBeLessThanOrEqual(hauteurLigne(taille));
  });

  it.each([
    ["a string", "deux mots", 100, 1],
    ["a stack of two texts", { stack: [{ text: "un" }, { text: "deux", fontSize: 18 }] }, 100, 2],
    ["a text with margins", { text: "un", margin: [0, 5, 0, 7] }, 100, 1],
    ["runs of styled texts", { text: ["un ", { text: "deux", bold: true }] }, 100, 1],
    ["a spanned cell", {}, 100, 0],
  ])("%s", (_cas, contenu, largeur, lignes) => {
    const attendu =
      typeof contenu === "object" && "stack" in contenu
        ? hauteurLigne(9) + hauteurLigne(18)
        : lignes * hauteurLigne(9) + (typeof contenu === "object" && "margin" in contenu ? 12 : 0);
    expect(hauteurContenu(contenu as never, largeur)).toBeCloseTo(attendu, 6);
  });

  it("reads the characters of styled runs in order", () => {
    expect(texteDe(["un ", { text: ["deux ", { text: "trois" }] }, 4])).toBe("un deux trois4");
  });
});
