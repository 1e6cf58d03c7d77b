import type { Content, ContentStack, ContentTable, TableCell } from "pdfmake/interfaces";
import { describe, expect, it } from "vitest";
import type { Presence } from "@velmor/core/modeles";
import { coursTest, etablissementTest, etudiantTest, seanceTest } from "../test/documents/coursDeTest";
import { decouperSeances, legendePresence, lignesPresence, pdfPresence, seancesParGrille } from "./pdfPresence";
import { optionsExportDefaut } from "./piecesDocument";
import { finDuTableau, lignesDuTableau } from "../test/documents/tableauSuiviDeTest";
// The layouts measure their texts with the fonts the PDF module opens.
import "./pdfEnOctets";

const options = { ...optionsExportDefaut };
const ana = etudiantTest(11, "Alba", "Ana");
const ben = etudiantTest(12, "Bosc", "Ben");
const seances = [
  seanceTest("s1", "2025-10-06"),
  seanceTest("s2", "2025-10-06", { heureDebut: "14:00", heureFin: "16:00" }),
  seanceTest("p", "2025-10-07", { statut: "prevue" }),
  seanceTest("s3", "2025-10-09"),
];
const presences: Presence[] = [
  { seanceId: "s1", etudiantId: 11, statut: "present" },
  { seanceId: "s2", etudiantId: 11, statut: "retard" },
  { seanceId: "s3", etudiantId: 11, statut: "justifie" },
  { seanceId: "s1", etudiantId: 12, statut: "absent" },
];

const grilles = (contenu: Content[]) =>
  contenu.flatMap((c) => {
    if (typeof c !== "object" || c === null) return [];
    if ("table" in c) return [c as ContentTable];
    if ("stack" in c)
      return (c as ContentStack).stack.filter((s): s is ContentTable => typeof s === "object" && "table" in s);
    return [];
  });
const texte = (c: TableCell | undefined) => (c as { text: string }).text;

describe("pdfPresence", () => {
  it("page, blocks in order and the legend", () => {
    const d = pdfPresence(coursTest({ etudiants: [ana], seances }), etablissementTest(), options);
    expect([d.pageOrientation, d.pageMargins, d.defaultStyle, d.footer]).toEqual([
      "landscape",
      [36, 36, 36, 44],
      { fontSize: 9 },
      undefined,
    ]);
    const contenu = d.content as Content[];
    expect(contenu[3]).toMatchObject({ text: "Feuille de pr\u00e9sence" });
    // The legend and the signature zone go with the last grid's last rows.
    const fin = finDuTableau(grilles(contenu).at(-1)!);
    expect(fin[0]).toEqual({ text: legendePresence, fontSize: 8, color: "#5D6356", margin: [0, 8, 0, 0] });
    expect(legendePresence).toBe(
      "P = pr\u00e9sent \u00b7 R = retard \u00b7 A = absent \u00b7 J = absence justifi\u00e9e \u00b7 \u00ab \u00b7 \u00bb = appel non enregistr\u00e9",
    );
    expect(fin[1]).toHaveProperty("table.widths", ["*", "*"]);
  });

  it("held sessions as columns, a letter per status in its colour, the dot where none, the rate", () => {
    const [grille] = grilles(
      pdfPresence(coursTest({ etudiants: [ana, ben], seances, presences }), null, options).content as Content[],
    );
    expect([grille!.table.headerRows, grille!.table.keepWithHeaderRows, grille!.table.dontBreakRows]).toEqual([
      1,
      1,
      true,
    ]);
    expect(grille!.table.widths).toEqual([16, 110, "*", "*", "*", 34]);
    expect(grille!.table.body[0]).toEqual([
      { text: "N\u00b0", bold: true, fontSize: 8, color: "#5D6356" },
      { text: "\u00c9tudiant", bold: true, fontSize: 8, color: "#5D6356" },
      { text: "6 oct.", bold: true, fontSize: 7, color: "#5D6356", alignment: "center", noWrap: true },
      { text: "6 oct.", bold: true, fontSize: 7, color: "#5D6356", alignment: "center", noWrap: true },
      { text: "9 oct.", bold: true, fontSize: 7, color: "#5D6356", alignment: "center", noWrap: true },
      { text: "Taux", bold: true, fontSize: 8, color: "#5D6356" },
    ]);
    const lettre = (text: string, color: string) => ({ text, alignment: "center", fontSize: 9, color });
    expect(lignesDuTableau(grille!).slice(1)).toEqual([
      [
        { text: "11", fontSize: 8, color: "#5D6356" },
        { text: "Alba Ana", fontSize: 9 },
        lettre("P", "#13160F"),
        lettre("R", "#B0770F"),
        lettre("J", "#2C4E86"),
        { text: "75 %", fontSize: 8, alignment: "right" },
      ],
      [
        { text: "12", fontSize: 8, color: "#5D6356" },
        { text: "Bosc Ben", fontSize: 9 },
        lettre("A", "#BE3A2B"),
        lettre("\u00b7", "#13160F"),
        lettre("\u00b7", "#13160F"),
        { text: "0 %", fontSize: 8, alignment: "right", id: "fin-grille-1" },
      ],
    ]);
  });

  it.each<[string, Presence["statut"][], object, string]>([
    ["no mark", [], {}, "\u2014"],
    ["only justified, neutralised", ["justifie"], {}, "\u2014"],
    ["only justified, counted", ["justifie"], { justifieNeutralise: false }, "0 %"],
    ["a late counts its credit", ["retard", "present", "present", "absent"], { retardCredit: 0.4 }, "60 %"],
    ["halves go up", ["present", "absent", "absent", "absent", "absent", "absent", "absent", "absent"], {}, "13 %"],
  ])("rate: %s", (_cas, statuts, parametres, attendu) => {
    const tenues = statuts.map((_, i) => seanceTest(`t${i}`, "2025-10-06"));
    const d = coursTest({
      etudiants: [ana],
      seances: tenues,
      parametres,
      presences: statuts.map((statut, i) => ({ seanceId: `t${i}`, etudiantId: 11, statut })),
    });
    const [grille] = grilles(pdfPresence(d, null, options).content as Content[]);
    // After the identity and session columns.
    expect(texte(lignesDuTableau(grille!)[1]![2 + statuts.length])).toBe(attendu);
  });

  it.each([
    [0, [0]],
    [seancesParGrille, [seancesParGrille]],
    [seancesParGrille + 1, [11, 10]],
    [40, [20, 20]],
    [45, [15, 15, 15]],
  ])("%i held sessions are cut into grids of %j", (n, tailles) => {
    expect(decouperSeances(Array.from({ length: n }, (_, i) => i)).map((g) => g.length)).toEqual(tailles);
  });

  it("forty held sessions: two grids of twenty equal columns, identity and rate repeated", () => {
    const tenues = Array.from({ length: 40 }, (_, i) =>
      seanceTest(`t${i}`, `2025-10-${String((i % 28) + 1).padStart(2, "0")}`),
    );
    const contenu = pdfPresence(coursTest({ etudiants: [ana], seances: tenues }), null, {
      ...options,
      signature: false,
    }).content as Content[];
    const parts = grilles(contenu);
    expect(parts.map((g) => g.table.widths)).toEqual([
      [16, 110, ...Array(20).fill("*"), 34],
      [16, 110, ...Array(20).fill("*"), 34],
    ]);
    expect(parts.map((g) => [texte(g.table.body[0]![2]), texte(g.table.body[0]!.at(-1))])).toEqual([
      ["1 oct.", "Taux"],
      ["21 oct.", "Taux"],
    ]);
    expect(parts.map((g) => texte(lignesDuTableau(g)[1]![1]))).toEqual(["Alba Ana", "Alba Ana"]);
  });
});

describe("lignesPresence", () => {
  it("stored dates as headings, a letter or an empty cell per held session", () => {
    expect(lignesPresence(coursTest({ etudiants: [ana, ben], seances, presences }))).toEqual([
      ["N\u00b0", "Nom", "Pr\u00e9nom", "2025-10-06", "2025-10-06", "2025-10-09"],
      ["11", "Alba", "Ana", "P", "R", "J"],
      ["12", "Bosc", "Ben", "A", "", ""],
    ]);
  });

  it("does not format dates, so a bad stored date does not fail", () => {
    expect(lignesPresence(coursTest({ seances: [seanceTest("x", "2025-9-1")] }))[0]).toEqual([
      "N\u00b0",
      "Nom",
      "Pr\u00e9nom",
      "2025-9-1",
    ]);
  });
});
