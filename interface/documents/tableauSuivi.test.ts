import type { Content, ContentTable, CustomTableLayout, TableCell } from "pdfmake/interfaces";
import { describe, expect, it } from "vitest";
import { finDuTableau, lignesDuTableau } from "../test/documents/tableauSuiviDeTest";
import { hauteurRangee, texteDe } from "./hauteurContenu";
import { cellulesEntete, dispositionTableau, pagePaysage, zoneSignature, optionsExportDefaut } from "./piecesDocument";
import { tableauSuivi } from "./tableauSuivi";
// The layouts measure their texts with the fonts the PDF module opens.
import "./pdfEnOctets";

// Calls a layout's row functions as the renderer would, for `lignes` rows.
function lire(disposition: CustomTableLayout, lignes: number) {
  const noeud = { table: { body: Array.from({ length: lignes }, () => []), widths: [] } } as never;
  const appeler = (f: unknown, i: number) => (typeof f === "function" ? f(i, noeud) : f);
  return {
    h: Array.from({ length: lignes + 1 }, (_, i) => appeler(disposition.hLineWidth, i) as number),
    dessus: Array.from({ length: lignes }, (_, i) => appeler(disposition.paddingTop, i) as number),
    dessous: Array.from({ length: lignes }, (_, i) => appeler(disposition.paddingBottom, i) as number),
  };
}

const ligne = (n: number): TableCell[] => [String(n), `Nom ${n}`];
const total: Content = { text: "2 séances tenues" };
const entete = [cellulesEntete(["N°", "Nom"])];

describe("a table over pages", () => {
  it.each([
    ["no row: the blocks in a row of their own under the head", 0, {}, { rangees: 2, apres: 0, gardees: 1 }],
    ["one row goes with the blocks", 1, {}, { rangees: 2, apres: 0, gardees: 1 }],
    ["the last two of five rows go with the blocks", 5, {}, { rangees: 5, apres: 0, gardees: 2 }],
    ["three kept", 5, { garder: 3 }, { rangees: 4, apres: 0, gardees: 3 }],
    ["none kept", 5, { garder: 0 }, { rangees: 6, apres: 1, gardees: 0 }],
    ["no block after", 5, { fin: [] }, { rangees: 6, apres: 0, gardees: 0 }],
  ])("%s", (_cas, n, reglages, attendu) => {
    const lignes = Array.from({ length: n }, (_, i) => ligne(i + 1));
    const blocs = tableauSuivi({ widths: [24, "*"], entete, lignes, fin: [total], page: pagePaysage, ...reglages });
    const t = blocs[0] as ContentTable;
    expect([t.table.headerRows, t.table.keepWithHeaderRows, t.table.dontBreakRows]).toEqual([1, 1, true]);
    expect(t.table.body.length).toBe(attendu.rangees);
    expect(blocs.length - 1).toBe(attendu.apres);
    // Every row once, in order, whichever way they were laid.
    expect(lignesDuTableau(t).slice(1)).toEqual(lignes);
    expect(finDuTableau(t)).toEqual(attendu.gardees > 0 ? [total] : []);
  });

  it("the rows kept with the blocks sit on the table's columns, with one rule between them and the others", () => {
    const lignes = Array.from({ length: 4 }, (_, i) => ligne(i + 1));
    const [t] = tableauSuivi({ widths: [24, "*"], entete, lignes, fin: [total], page: pagePaysage }) as [ContentTable];
    const [queue, vide] = t.table.body.at(-1) as [
      TableCell & { colSpan: number; margin: number[]; stack: Content[] },
      TableCell,
    ];
    expect([queue.colSpan, queue.margin, vide]).toEqual([2, [-4, 0, -4, 0], {}]);
    const dedans = queue.stack[0] as ContentTable;
    expect(dedans.table.widths).toEqual([24, "*"]);
    expect(lire(dedans.layout as CustomTableLayout, 2)).toEqual({ h: [0, 0.5, 0.5], dessus: [4, 4], dessous: [4, 4] });
    // Head, two rows, the kept ones (no padding of their own): no rule
    // under them, the inner table drew it.
    expect(lire(t.layout as CustomTableLayout, 4)).toEqual({
      h: [0.5, 0.5, 0.5, 0.5, 0],
      dessus: [4, 4, 4, 0],
      dessous: [4, 4, 4, 0],
    });
  });

  it("a table of fixed columns gets a last one that takes the rest of the page, under the kept blocks too", () => {
    const [t] = tableauSuivi({
      widths: [16, 110, 34],
      entete: [cellulesEntete(["N°", "Étudiant", "Taux"])],
      lignes: [["01", "Alba Ana", "—"]],
      fin: zoneSignature(optionsExportDefaut),
      page: pagePaysage,
    }) as [ContentTable];
    expect(t.table.widths).toEqual([16, 110, 34, "*"]);
    expect(t.table.body.map((l) => l.length)).toEqual([4, 4]);
    expect((t.table.body[1]![0] as { colSpan: number }).colSpan).toBe(4);
  });

  // A row of `mots` words in its second column.
  const longue = (mots: number, prefixe = "mot"): TableCell[] => [
    { text: "07", fontSize: 8 },
    { text: Array.from({ length: mots }, (_, i) => `${prefixe}${i + 1}`).join(" "), fontSize: 9 },
    { stack: [{ text: "court" }] },
  ];
  const colonnes = { largeurs: [24, pagePaysage.largeur - 24 - 60 - 24, 60], entre: [8, 8] };

  it.each([
    ["a row of a few lines stays whole", [longue(40)], 1],
    ["a row of 3 000 words is cut", [longue(3000)], null],
    ["two such rows, each cut", [longue(3000, "a"), longue(3000, "b")], null],
  ])("%s: never a part taller than the page, the text whole and in order", (_cas, lignes, parts) => {
    const blocs = tableauSuivi({
      widths: [24, "*", 60],
      entete: [cellulesEntete(["N°", "Nom", "Contenu"])],
      lignes,
      disposition: dispositionTableau,
      page: pagePaysage,
    });
    const t = blocs[0] as ContentTable;
    const rangees = t.table.body.slice(1);
    if (parts !== null) expect(rangees).toHaveLength(parts);
    else expect(rangees.length).toBeGreaterThan(lignes.length * 2);
    // The parts read one under the other give each text back.
    const textes = rangees.map((r) => texteDe((r[1] as { text: unknown }).text));
    expect(textes.join(" ")).toBe(lignes.map((l) => texteDe((l[1] as { text: string }).text)).join(" "));
    expect(rangees.every((r) => (r[1] as { fontSize: number }).fontSize === 9)).toBe(true);
    // The other cells on a row's first part only.
    const premieres = rangees.filter((r) => texteDe((r[0] as { text?: unknown }).text) === "07");
    expect(premieres).toHaveLength(lignes.length);
    for (const r of rangees) expect(hauteurRangee(r, colonnes)).toBeLessThanOrEqual(pagePaysage.hauteur * 0.8);
    // No rule and no padding between a row's parts; a rule above each row.
    const { h, dessus, dessous } = lire(t.layout as CustomTableLayout, rangees.length + 1);
    rangees.forEach((r, k) => {
      const suite = r[0] === "";
      expect([h[k + 1], dessus[k + 1], dessous[k]], `part ${k + 1}`).toEqual(suite ? [0, 0, 0] : [0.5, 4, 4]);
    });
  });

  it("keeps as many last rows with the blocks as fit one page with them", () => {
    const lignes = [["1", "Court", ""], longue(600, "a"), longue(600, "b")];
    expect(hauteurRangee(lignes[1]!, colonnes)).toBeGreaterThan(pagePaysage.hauteur / 3);
    const [t] = tableauSuivi({
      widths: [24, "*", 60],
      entete: [cellulesEntete(["N°", "Nom", "Contenu"])],
      lignes,
      fin: [total, ...zoneSignature(optionsExportDefaut)],
      page: pagePaysage,
    }) as [ContentTable];
    const rangees = lignesDuTableau(t).slice(1);
    expect(rangees.length).toBe(3);
    // Only the last row: the two would not fit one page with the zone.
    const dedans = (t.table.body.at(-1)![0] as { stack: ContentTable[] }).stack[0]!;
    expect(dedans.table.body).toEqual([lignes[2]]);
    expect(finDuTableau(t)).toHaveLength(2);
  });
});
