import type { Content, ContentTable, DynamicContent, TableCell } from "pdfmake/interfaces";
import { describe, expect, it } from "vitest";
import { coursTest, etablissementTest, seanceTest } from "../test/documents/coursDeTest";
import { lignesVelmor, pdfVelmor } from "./pdfVelmor";
// The layouts measure their texts with the fonts the PDF module opens.
import "./pdfEnOctets";
import { optionsExportDefaut } from "./piecesDocument";
import { finDuTableau, lignesDuTableau } from "../test/documents/tableauSuiviDeTest";

const options = { ...optionsExportDefaut };
const chapitres = [{ id: 51, coursId: 9, titre: "Couche transport", heuresPrevues: 6, ordre: 1 }];
// Sessions 1 and 3 held, 2 planned in between.
const seances = [
  seanceTest("s1", "2025-10-06", {
    heureFin: "10:20",
    chapitreId: 51,
    methode: "Evaluation",
    contenu: "TCP et UDP",
    objectifs: "Comparer",
    supports: "Diapos",
    travailDonne: "Exercice 3",
    echeance: "2025-10-13",
    observations: "Salle froide",
  }),
  seanceTest("s2", "2025-10-08", { statut: "prevue" }),
  seanceTest("s3", "2025-10-09", {
    heureDebut: "13:30",
    heureFin: "16:00",
    chapitreId: 99,
    methode: "TD",
    statut: "brouillon",
  }),
];

const tableau = (contenu: Content[]) => contenu.find((c) => typeof c === "object" && "table" in c) as ContentTable;
const textes = (contenu: Content[]) => contenu.map((c) => (typeof c === "object" && "text" in c ? c.text : null));

describe("pdfVelmor", () => {
  it("page, footer and the order of the blocks", () => {
    const d = pdfVelmor(coursTest({ seances }), etablissementTest(), options);
    expect([d.pageSize, d.pageOrientation, d.pageMargins, d.defaultStyle]).toEqual([
      "A4",
      "landscape",
      [36, 36, 36, 44],
      { fontSize: 9 },
    ]);
    expect((d.footer as DynamicContent)(2, 3, { width: 841.89, height: 595.28 } as never)).toEqual({
      text: "Velmor de texte \u00b7 R\u00e9seaux \u2014 page 2/3",
      alignment: "center",
      fontSize: 7,
      color: "#5D6356",
    });
    const contenu = d.content as Content[];
    expect(textes(contenu)).toEqual([
      "Universit\u00e9 de Lille \u2014 IUT Nord",
      "D\u00e9partement Informatique",
      null,
      "Velmor de texte",
      "R\u00e9seaux \u00b7 L2 Info \u00b7 S1 2025-26",
      null,
    ]);
    // The total line and the signature zone go with the last rows.
    const fin = finDuTableau(tableau(contenu));
    expect(textes(fin)).toEqual(["2 s\u00e9ances tenues \u00b7 4 h 50 dispens\u00e9es sur 30 h pr\u00e9vues", null]);
    expect(fin[0]).toEqual({ text: expect.any(String), bold: true, fontSize: 10, margin: [0, 10, 0, 0] });
    expect(fin[1]).toHaveProperty("table.widths", ["*", "*"]);
  });

  it("one row per held session, numbered among all sessions", () => {
    const t = tableau(pdfVelmor(coursTest({ seances, chapitres }), null, options).content as Content[]);
    expect([t.table.headerRows, t.table.keepWithHeaderRows, t.table.dontBreakRows]).toEqual([1, 1, true]);
    expect(t.table.widths).toEqual([16, 44, 52, 34, 50, 90, "*", 120]);
    expect((t.table.body[0] as { text: string }[]).map((c) => c.text)).toEqual([
      "N\u00b0",
      "Date",
      "Horaire",
      "Dur\u00e9e",
      "M\u00e9thode",
      "Chapitre",
      "Contenu trait\u00e9",
      "Travail donn\u00e9",
    ]);
    expect(lignesDuTableau(t).slice(1)).toEqual<TableCell[][]>([
      [
        { text: "1", fontSize: 8, color: "#5D6356" },
        { text: "6 oct.", fontSize: 9, noWrap: true },
        { text: "08:00\u201310:20", fontSize: 9, noWrap: true },
        { text: "2 h 20", fontSize: 9, noWrap: true },
        { text: "\u00c9valuation", fontSize: 9 },
        { text: "Couche transport", fontSize: 9 },
        {
          stack: [
            { text: "TCP et UDP", fontSize: 9 },
            { text: "Obs. : Salle froide", fontSize: 8, color: "#5D6356" },
          ],
        },
        { text: ["Exercice 3 (pour le ", { text: "13 oct.", noWrap: true }, ")"], fontSize: 9 },
      ],
      [
        { text: "3", fontSize: 8, color: "#5D6356" },
        { text: "9 oct.", fontSize: 9, noWrap: true },
        { text: "13:30\u201316:00", fontSize: 9, noWrap: true },
        { text: "2 h 30", fontSize: 9, noWrap: true },
        { text: "TD", fontSize: 9 },
        { text: "", fontSize: 9 },
        { stack: [{ text: "\u2014", fontSize: 9 }] },
        { text: "\u2014", fontSize: 9 },
      ],
    ]);
  });

  it("work given without a deadline stands alone", () => {
    const t = tableau(
      pdfVelmor(
        coursTest({ seances: [seanceTest("a", "2025-10-06", { travailDonne: "Lire le chapitre" })] }),
        null,
        options,
      ).content as Content[],
    );
    expect(lignesDuTableau(t)[1]?.[7]).toEqual({ text: "Lire le chapitre", fontSize: 9 });
  });

  it.each([
    [0, 30, "0 s\u00e9ance tenue \u00b7 0 h dispens\u00e9es sur 30 h pr\u00e9vues"],
    [1, 22.5, "1 s\u00e9ance tenue \u00b7 2 h dispens\u00e9es sur 22,5 h pr\u00e9vues"],
    [3, 24, "3 s\u00e9ances tenues \u00b7 6 h dispens\u00e9es sur 24 h pr\u00e9vues"],
  ])("total line with %i held sessions", (n, volume, attendu) => {
    const tenues = Array.from({ length: n }, (_, i) => seanceTest(`t${i}`, "2025-10-06"));
    const contenu = pdfVelmor(coursTest({ seances: tenues, volume }), null, { ...options, signature: false })
      .content as Content[];
    const t = tableau(contenu);
    // Without rows, in a row of its own that the head does not leave alone.
    expect(textes(finDuTableau(t)).at(-1)).toBe(attendu);
    expect(lignesDuTableau(t).length).toBe(n + 1);
  });

  it.each(["2025-02-30", "16/12/2026", "hier", ""])("writes a stored date %j that is not a day as it is", (date) => {
    const seance = seanceTest("a", date, { travailDonne: "Exercice 3", echeance: date });
    const t = tableau(pdfVelmor(coursTest({ seances: [seance] }), null, options).content as Content[]);
    const ligne = lignesDuTableau(t)[1] as { text: string | { text: string }[] }[];
    expect(ligne[1]!.text).toBe(date);
    // Wide enough for it on one line at size 9, as measured in the font.
    expect(t.table.widths![1]).toBe(date === "16/12/2026" ? 48 : date === "2025-02-30" ? 46 : 44);
    const travail = ligne[7]!.text;
    expect(
      typeof travail === "string" ? travail : travail.map((m) => (typeof m === "string" ? m : m.text)).join(""),
    ).toBe(date === "" ? "Exercice 3" : `Exercice 3 (pour le ${date})`);
  });
});

describe("lignesVelmor", () => {
  it("the header, then the held sessions with stored dates and unrounded hours", () => {
    expect(lignesVelmor(coursTest({ seances, chapitres }))).toEqual([
      [
        "N\u00b0",
        "Date",
        "D\u00e9but",
        "Fin",
        "Dur\u00e9e (h)",
        "M\u00e9thode",
        "Chapitre",
        "Contenu trait\u00e9",
        "Objectifs",
        "Supports",
        "Travail donn\u00e9",
        "\u00c9ch\u00e9ance",
        "Observations",
      ],
      [
        1,
        "2025-10-06",
        "08:00",
        "10:20",
        2.3333333333333335,
        "\u00c9valuation",
        "Couche transport",
        "TCP et UDP",
        "Comparer",
        "Diapos",
        "Exercice 3",
        "2025-10-13",
        "Salle froide",
      ],
      [3, "2025-10-09", "13:30", "16:00", 2.5, "TD", "", "", "", "", "", "", ""],
    ]);
  });

  it("a course without held sessions has the header row alone", () => {
    expect(lignesVelmor(coursTest({ seances: [seanceTest("p", "2025-10-06", { statut: "prevue" })] })).length).toBe(1);
  });
});
