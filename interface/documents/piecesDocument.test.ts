import type { ContentTable, CustomTableLayout, TableCell } from "pdfmake/interfaces";
import { describe, expect, it } from "vitest";
import { coursTest, etablissementTest } from "../test/documents/coursDeTest";
import {
  cellulesEntete,
  dispositionTableau,
  enteteEtablissement,
  libelleMethode,
  optionsExportDefaut,
  titreDocument,
  zoneSignature,
} from "./piecesDocument";

const options = { ...optionsExportDefaut };
const regle = {
  canvas: [{ type: "line", x1: 0, y1: 6, x2: 515, y2: 6, lineWidth: 0.8, lineColor: "#13160F" }],
  margin: [0, 0, 0, 10],
};

// Calls a layout's rule and padding functions as the renderer would.
function lire(disposition: CustomTableLayout, lignes = 3) {
  const noeud = { table: { body: Array.from({ length: lignes }, () => []), widths: [] } } as never;
  const appeler = (f: unknown, i: number) => (typeof f === "function" ? f(i, noeud) : f);
  return {
    h: Array.from({ length: lignes + 1 }, (_, i) => [
      appeler(disposition.hLineWidth, i),
      appeler(disposition.hLineColor, i),
    ]),
    v: [appeler(disposition.vLineWidth, 0), appeler(disposition.vLineWidth, 1)],
    padding: [disposition.paddingLeft, disposition.paddingTop, disposition.paddingRight, disposition.paddingBottom].map(
      (f) => appeler(f, 0),
    ),
  };
}

describe("shared pieces", () => {
  it("options by default", () => {
    expect(optionsExportDefaut).toEqual({ enTete: true, signature: true, detailPresence: true, parSeance: false });
  });

  it.each([
    ["Evaluation", "\u00c9valuation"],
    ["CM", "CM"],
    ["TD", "TD"],
    ["TP", "TP"],
    ["Projet", "Projet"],
  ])("libelleMethode(%s)", (code, libelle) => expect(libelleMethode(code)).toBe(libelle));

  it("establishment header: its header text, the mention, then the 515-point rule", () => {
    expect(enteteEtablissement(etablissementTest(), options)).toEqual([
      { text: "Universit\u00e9 de Lille \u2014 IUT Nord", bold: true, fontSize: 13 },
      { text: "D\u00e9partement Informatique", fontSize: 10, color: "#5D6356", margin: [0, 1, 0, 0] },
      regle,
    ]);
  });

  it.each([
    ["header off", etablissementTest(), { ...options, enTete: false }, []],
    ["no establishment", null, options, []],
    [
      "empty header text and mention: the name alone above the rule",
      etablissementTest({ enteteExport: "", mention: "" }),
      options,
      [{ text: "IUT Nord", bold: true, fontSize: 13 }, regle],
    ],
  ])("establishment header, %s", (_cas, etablissement, opts, attendu) => {
    expect(enteteEtablissement(etablissement, opts)).toEqual(attendu);
  });

  it("title block", () => {
    expect(titreDocument("Velmor de texte", coursTest())).toEqual([
      { text: "Velmor de texte", bold: true, fontSize: 16, margin: [0, 0, 0, 2] },
      { text: "R\u00e9seaux \u00b7 L2 Info \u00b7 S1 2025-26", fontSize: 10, color: "#5D6356", margin: [0, 0, 0, 12] },
    ]);
  });

  it("signature zone: two framed cells, three empty lines above the date line", () => {
    expect(zoneSignature({ ...options, signature: false })).toEqual([]);
    const [zone] = zoneSignature(options) as [ContentTable];
    expect(zone.margin).toEqual([0, 24, 0, 0]);
    expect(zone.unbreakable).toBe(true);
    expect(zone.table.widths).toEqual(["*", "*"]);
    const cellule = (libelle: string): TableCell => ({
      stack: [
        { text: libelle, fontSize: 9, color: "#5D6356" },
        { text: "\n\n\nDate et signature :", fontSize: 8, color: "#5D6356" },
      ],
      margin: [6, 6, 6, 18],
    });
    expect(zone.table.body).toEqual([[cellule("L'enseignant"), cellule("Pour l'\u00e9tablissement")]]);
    const cadre = lire(zone.layout as CustomTableLayout, 1);
    expect(cadre.h).toEqual([
      [1, "#D2D5CB"],
      [1, "#D2D5CB"],
    ]);
    expect(cadre.v).toEqual([1, 1]);
  });

  it("header cells and the shared table layout", () => {
    expect(cellulesEntete(["N°", "Date"])).toEqual([
      { text: "N\u00b0", bold: true, fontSize: 8, color: "#5D6356" },
      { text: "Date", bold: true, fontSize: 8, color: "#5D6356" },
    ]);
    const d = lire(dispositionTableau);
    expect(d.h).toEqual(Array.from({ length: 4 }, () => [0.5, "#D2D5CB"]));
    expect(d.v).toEqual([0, 0]);
    expect(d.padding).toEqual([undefined, 4, undefined, 4]);
  });
});
