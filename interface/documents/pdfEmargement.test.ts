import type { Content, ContentStack, ContentTable } from "pdfmake/interfaces";
import { describe, expect, it } from "vitest";
import { coursTest, etablissementTest, etudiantTest, seanceTest } from "../test/documents/coursDeTest";
import { pdfEmargement } from "./pdfEmargement";
import { optionsExportDefaut } from "./piecesDocument";
import { finDuTableau, lignesDuTableau } from "../test/documents/tableauSuiviDeTest";
// The layouts measure their texts with the fonts the PDF module opens.
import "./pdfEnOctets";

const options = { ...optionsExportDefaut };
const ana = etudiantTest(11, "Alba", "Ana");
const ben = etudiantTest(12, "Bosc", "Ben");
const seances = [
  seanceTest("p", "2025-10-01", { statut: "prevue" }),
  seanceTest("s1", "2025-10-06", { methode: "Evaluation", heureFin: "11:00" }),
  seanceTest("s2", "2025-10-07", { methode: "TP", heureDebut: "13:30", heureFin: "17:30" }),
  seanceTest("s3", "2025-10-08"),
];

describe("pdfEmargement", () => {
  it("one stack per held session, a page break after each but the last", () => {
    const d = pdfEmargement(coursTest({ etudiants: [ana], seances }), etablissementTest(), options);
    expect([d.pageOrientation, d.pageMargins, d.defaultStyle, d.footer]).toEqual([
      "portrait",
      [40, 40, 40, 44],
      { fontSize: 9 },
      undefined,
    ]);
    const pages = d.content as ContentStack[];
    expect(pages.map((p) => p.pageBreak)).toEqual(["after", "after", undefined]);
    expect(pages.map((p) => (p.stack[3] as { text: string }).text)).toEqual([
      "Feuille de pr\u00e9sence \u2014 s\u00e9ance 2",
      "Feuille de pr\u00e9sence \u2014 s\u00e9ance 3",
      "Feuille de pr\u00e9sence \u2014 s\u00e9ance 4",
    ]);
    // The session's line heads the table, so every page of the session
    // names it; the signature zone goes with the last rows.
    const tables = pages.map((p) => p.stack[5] as ContentTable);
    expect(pages.every((p) => p.stack.length === 6)).toBe(true);
    expect(tables.map((t) => [t.table.headerRows, t.table.body[0]])).toEqual(
      [
        "S\u00e9ance 2 \u00b7 6 octobre 2025 \u00b7 08:00\u201311:00 \u00b7 \u00c9valuation",
        "S\u00e9ance 3 \u00b7 7 octobre 2025 \u00b7 13:30\u201317:30 \u00b7 TP",
        "S\u00e9ance 4 \u00b7 8 octobre 2025 \u00b7 08:00\u201310:00 \u00b7 CM",
      ].map((text) => [2, [{ text, fontSize: 10, colSpan: 4, margin: [-4, -4, 0, 6] }, {}, {}, {}]]),
    );
    expect(tables.map((t) => finDuTableau(t).length)).toEqual([1, 1, 1]);
    expect(finDuTableau(tables[0]!)[0]).toHaveProperty("table.widths", ["*", "*"]);
  });

  it("the table: status label, the dash without a mark, an empty one-line signature box", () => {
    const d = coursTest({
      etudiants: [ana, ben],
      seances: [seanceTest("s1", "2025-10-06")],
      presences: [{ seanceId: "s1", etudiantId: 11, statut: "justifie" }],
    });
    const [page] = pdfEmargement(d, null, { ...options, signature: false }).content as ContentStack[];
    expect(page!.stack.length).toBe(3);
    const table = page!.stack[2] as ContentTable;
    expect(table.table.widths).toEqual([24, "*", 70, 150]);
    expect([table.table.headerRows, table.table.keepWithHeaderRows, table.table.dontBreakRows]).toEqual([2, 1, true]);
    expect((table.table.body[1] as { text: string }[]).map((c) => c.text)).toEqual([
      "N\u00b0",
      "\u00c9tudiant",
      "Statut",
      "Signature",
    ]);
    expect(finDuTableau(table)).toEqual([]);
    expect(lignesDuTableau(table).slice(2)).toEqual([
      [
        { text: "11", fontSize: 8, color: "#5D6356" },
        { text: "Alba Ana", fontSize: 10 },
        { text: "Justifi\u00e9", fontSize: 9 },
        { text: "", fontSize: 12 },
      ],
      [
        { text: "12", fontSize: 8, color: "#5D6356" },
        { text: "Bosc Ben", fontSize: 10 },
        { text: "\u2014", fontSize: 9 },
        { text: "", fontSize: 12 },
      ],
    ]);
  });

  it("a course without held sessions gives no content", () => {
    expect(pdfEmargement(coursTest({ seances: [seances[0]!] }), null, options).content).toEqual([] satisfies Content[]);
  });
});
