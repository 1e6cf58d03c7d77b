import type { Content, ContentStack, ContentTable, CustomTableLayout, TableCell } from "pdfmake/interfaces";
import { calculerResultats } from "@velmor/core/calculerResultats";
import { describe, expect, it } from "vitest";
import { coursTest, etablissementTest, etudiantTest, evenementTest, seanceTest } from "../test/documents/coursDeTest";
import type { CoursTest } from "../test/documents/coursDeTest";
import { blocJustificatif, dispositionCalcul, pdfJustificatifs, regleCours } from "./pdfJustificatifs";
// The layouts measure their texts with the fonts the PDF module opens.
import "./pdfEnOctets";
import { optionsExportDefaut } from "./piecesDocument";

const options = { ...optionsExportDefaut };
const ana = etudiantTest(11, "Alba", "Ana", "M-11");
const ben = etudiantTest(12, "Bosc", "Ben");

function bloc(partiel: CoursTest, etudiantId = 11, opts = options) {
  const d = coursTest({ etudiants: [ana, ben], ...partiel });
  return blocJustificatif(d, calculerResultats(d), etudiantId, null, opts, true) as ContentStack;
}
const texte = (c: Content | TableCell | undefined) => (c as { text: string }).text;
const calcul = (b: ContentStack) => (b.stack[4] as ContentTable).table.body.map((l) => l.map(texte));
const tables = (b: ContentStack) => b.stack.filter((c): c is ContentTable => typeof c === "object" && "table" in c);
// A list by its heading; its rows' texts, the last one read out of the cell
// that carries it with the signature zone.
const liste = (b: ContentStack, intertitre: string) =>
  tables(b).find((t) => texte(t.table.body[0]![0]) === intertitre)!;
function lignesListe(t: ContentTable): string[][] {
  return t.table.body.slice(1).map((l) => {
    const pile = (l[0] as { stack?: Content[] }).stack;
    const interieure = pile?.find((c): c is ContentTable => typeof c === "object" && "table" in c);
    return (interieure ? interieure.table.body[0]! : pile ? [] : l).map(texte);
  });
}

const seances = [
  seanceTest("s1", "2025-10-06", { contenu: "Adressage IP" }),
  seanceTest("p", "2025-10-07", { statut: "prevue" }),
  seanceTest("s2", "2025-10-08", { methode: "Evaluation" }),
  seanceTest("s3", "2025-10-09", { contenu: "Routage" }),
];

describe("blocJustificatif", () => {
  it("the blocks of a page, in order", () => {
    const d = coursTest({ etudiants: [ana] });
    const b = blocJustificatif(d, calculerResultats(d), 11, etablissementTest(), options, false) as ContentStack;
    expect(b.pageBreak).toBe("after");
    const genre = (c: Content) =>
      typeof c !== "object" ? c : "text" in c ? c.text : "table" in c ? "[table]" : "[line]";
    expect(b.stack.map(genre)).toEqual([
      "Universit\u00e9 de Lille \u2014 IUT Nord",
      "D\u00e9partement Informatique",
      "[line]",
      "Justificatif de contr\u00f4le continu",
      "R\u00e9seaux \u00b7 L2 Info \u00b7 S1 2025-26",
      "Ana Alba \u2014 n\u00b0 11 \u00b7 matricule M-11",
      "D\u00e9tail du calcul",
      "[table]",
      regleCours(d),
      "[table]",
    ]);
    expect(b.stack[5]).toEqual({ text: expect.any(String), bold: true, fontSize: 12, margin: [0, 0, 0, 10] });
    expect(b.stack[6]).toEqual({ text: "D\u00e9tail du calcul", bold: true, fontSize: 10, margin: [0, 4, 0, 4] });
    expect(b.stack[8]).toEqual({ text: regleCours(d), fontSize: 8, color: "#5D6356", margin: [0, 6, 0, 12] });
  });

  it("without matricule the identity line ends after the number", () => {
    expect(texte(bloc({}, 12).stack[2])).toBe("Ben Bosc \u2014 n\u00b0 12");
  });

  it("a student without marks, sessions or events", () => {
    expect(calcul(bloc({}, 12))).toEqual([
      ["Moyenne des \u00e9valuations", "aucune note", "\u2014"],
      ["Points de pr\u00e9sence", "aucune s\u00e9ance comptabilis\u00e9e", "\u2014"],
      ["Bonus net", "0 \u00e9v\u00e9nement, born\u00e9 \u00e0 \u00b11,50", "0,00"],
      ["CC final (/20)", "", "0,00"],
    ]);
    expect(liste(bloc({}, 12), "Bonus et malus consign\u00e9s")).toBeUndefined();
  });

  it("marks, attendance and events in the calculation table", () => {
    const b = bloc({
      seances,
      evaluations: [
        { id: 101, coursId: 9, libelle: "DS", type: "DS", coefficient: 1.5, bareme: 20 },
        { id: 102, coursId: 9, libelle: "TP", type: "TP", coefficient: 2, bareme: 10 },
      ],
      notes: [
        { evaluationId: 101, etudiantId: 11, valeur: 12 },
        { evaluationId: 102, etudiantId: 11, valeur: 7 },
      ],
      presences: [
        { seanceId: "s1", etudiantId: 11, statut: "present" },
        { seanceId: "s2", etudiantId: 11, statut: "retard" },
      ],
      evenements: [
        evenementTest(1, 11, 0.5, "2025-10-06"),
        evenementTest(2, 11, 0.25, "2025-10-08"),
        evenementTest(3, 12, 1, "2025-10-08"),
      ],
      parametres: { bonusNetMax: 2 },
    });
    // (12 × 1.5 + 14 × 2) / 3.5 = 13.142…; 1.5 of 2 credited, 5 × 0.75 = 3.75.
    expect(calcul(b)).toEqual([
      ["Moyenne des \u00e9valuations", "coefficients : 3,5", "13,14"],
      ["Points de pr\u00e9sence", "1,5/2 s\u00e9ances \u00b7 75 %", "+ 3,75"],
      ["Bonus net", "2 \u00e9v\u00e9nements, born\u00e9 \u00e0 \u00b12,00", "+0,75"],
      ["CC final (/20)", "", "17,64"],
    ]);
    const table = b.stack[4] as ContentTable;
    expect(table.table.widths).toEqual(["*", 130, 60]);
    expect(table.table.headerRows).toBeUndefined();
    expect(table.table.body[1]).toEqual([
      { text: "Points de pr\u00e9sence", fontSize: 10 },
      { text: "1,5/2 s\u00e9ances \u00b7 75 %", fontSize: 8, color: "#5D6356", alignment: "right" },
      { text: "+ 3,75", fontSize: 10, alignment: "right" },
    ]);
    expect(table.table.body[3]).toEqual([
      { text: "CC final (/20)", bold: true, fontSize: 11 },
      { text: "", border: [false, true, false, false] },
      { text: "17,64", bold: true, fontSize: 13, alignment: "right" },
    ]);
  });

  it("credited sessions keep their quarters: 1,25/2, not 1,3/2", () => {
    const b = bloc({
      presences: [
        { seanceId: "s1", etudiantId: 11, statut: "present" },
        { seanceId: "s2", etudiantId: 11, statut: "retard" },
      ],
      parametres: { retardCredit: 0.25 },
    });
    expect(calcul(b)[1]).toEqual(["Points de pr\u00e9sence", "1,25/2 s\u00e9ances \u00b7 63 %", "+ 3,25"]);
  });

  it("the calculation table draws only the rule above the last row", () => {
    const noeud = { table: { body: [[], [], [], []], widths: [] } } as never;
    const disposition = dispositionCalcul as Required<Pick<CustomTableLayout, "hLineWidth" | "vLineWidth">> &
      CustomTableLayout;
    expect([0, 1, 2, 3, 4].map((i) => disposition.hLineWidth(i, noeud))).toEqual([0, 0, 0, 1.2, 0]);
    expect([0, 1].map((i) => disposition.vLineWidth(i, noeud))).toEqual([0, 0]);
    expect(typeof dispositionCalcul.hLineColor === "function" && dispositionCalcul.hLineColor(3, noeud, 0)).toBe(
      "#13160F",
    );
    expect([dispositionCalcul.paddingTop, dispositionCalcul.paddingBottom].map((f) => (f as () => number)())).toEqual([
      3, 3,
    ]);
  });

  it.each([
    [
      {},
      "R\u00e8gle du cours : pr\u00e9sence sur 5,0 points au prorata des s\u00e9ances \u00b7 retard = 0,50 s\u00e9ance \u00b7 absence justifi\u00e9e neutralis\u00e9e \u00b7 CC born\u00e9 \u00e0 [0 ; 20].",
    ],
    [
      { justifieNeutralise: false, presenceMax: 4.5, retardCredit: 0.25, bareme: 10 },
      "R\u00e8gle du cours : pr\u00e9sence sur 4,5 points au prorata des s\u00e9ances \u00b7 retard = 0,25 s\u00e9ance \u00b7 absence justifi\u00e9e compt\u00e9e comme absence \u00b7 CC born\u00e9 \u00e0 [0 ; 10].",
    ],
  ])("the course's rule %j", (parametres, attendu) => {
    expect(regleCours(coursTest({ parametres }))).toBe(attendu);
  });

  it("attendance: held sessions with a mark only, content or the method label", () => {
    const b = bloc({
      seances,
      presences: [
        { seanceId: "s2", etudiantId: 11, statut: "absent" },
        { seanceId: "s3", etudiantId: 11, statut: "justifie" },
        { seanceId: "s1", etudiantId: 12, statut: "present" },
      ],
    });
    const table = liste(b, "Relev\u00e9 de pr\u00e9sence");
    expect(table.table.widths).toEqual([24, 60, "*", 60]);
    expect(lignesListe(table)).toEqual([
      ["N\u00b0", "Date", "S\u00e9ance", "Statut"],
      ["3", "8 oct.", "\u00c9valuation", "Absent"],
      ["4", "9 oct.", "Routage", "Justifi\u00e9"],
    ]);
  });

  it.each([
    [12, 4, 12],
    [13, 9, 7],
  ])("%i sessions: the attendance in %i columns, a row a session or two", (n, colonnes, lignes) => {
    const tenues = Array.from({ length: n }, (_, i) => seanceTest(`t${i}`, "2025-10-06", { contenu: "Routage" }));
    const b = bloc({
      seances: tenues,
      presences: tenues.map((t) => ({ seanceId: t.id, etudiantId: 11, statut: "present" as const })),
    });
    const table = liste(b, "Relev\u00e9 de pr\u00e9sence");
    expect(table.table.widths).toHaveLength(colonnes);
    // Heading and column heads: back on every page, never alone at a page's foot.
    expect([table.table.headerRows, table.table.keepWithHeaderRows, table.table.dontBreakRows]).toEqual([2, 1, true]);
    expect(table.table.body.length - 2).toBe(lignes);
  });

  it.each([
    ["without entries, the attendance", [], "Relev\u00e9 de pr\u00e9sence"],
    ["with entries, the entries", [evenementTest(1, 11, 0.25, "2025-10-06")], "Bonus et malus consign\u00e9s"],
  ])("the signature zone in one cell with the last row of the last list: %s", (_cas, evenements, intertitre) => {
    const b = bloc({ seances, presences: [{ seanceId: "s1", etudiantId: 11, statut: "present" }], evenements });
    const derniere = liste(b, intertitre).table.body.at(-1)!;
    const pile = (derniere[0] as ContentStack).stack;
    const genre = (c: Content) =>
      (c as ContentTable).unbreakable ? "[zone]" : texte((c as ContentTable).table.body[0]![0]);
    expect(pile.map(genre)).toEqual([intertitre === "Bonus et malus consign\u00e9s" ? "+0,25" : "1", "[zone]"]);
    expect(
      tables(b)
        .flatMap((t) => t.table.body.at(-1)!)
        .filter((c) => "stack" in (c as object)),
    ).toHaveLength(1);
  });

  it("events summing to zero: value 0,00 and both listed, newest first", () => {
    const b = bloc({
      evenements: [
        evenementTest(7, 11, -0.25, "2025-10-09"),
        evenementTest(4, 11, 0.25, "2025-10-02", "Participation"),
      ],
    });
    expect(calcul(b)[2]).toEqual(["Bonus net", "2 \u00e9v\u00e9nements, born\u00e9 \u00e0 \u00b11,50", "0,00"]);
    const table = liste(b, "Bonus et malus consign\u00e9s");
    expect(table.table.body[0]![0]).toEqual(expect.objectContaining({ bold: true, fontSize: 10, colSpan: 3 }));
    expect(table.table.widths).toEqual([50, 60, "*"]);
    expect(lignesListe(table)).toEqual([
      ["Valeur", "Date", "Motif"],
      ["\u22120,25", "9 oct.", "\u2014"],
      ["+0,25", "2 oct.", "Participation"],
    ]);
  });

  it.each([
    ["not a participant", 99],
    ["abandoned", 13],
  ])("a student %s gives an empty text", (_cas, id) => {
    const d = coursTest({ etudiants: [ana, { ...etudiantTest(13, "Cruz", "Cyr"), statut: "abandon" }] });
    expect(blocJustificatif(d, calculerResultats(d), id, null, options, false)).toEqual({ text: "" });
  });

  it.each(["", "hier", "16/12/2026"])("writes a stored event date %j that is not a day as it is", (date) => {
    const b = bloc({ evenements: [evenementTest(1, 11, 0.25, date)] });
    expect(lignesListe(liste(b, "Bonus et malus consign\u00e9s"))[1]).toEqual(["+0,25", date, "\u2014"]);
  });
});

describe("pdfJustificatifs", () => {
  it("one page per id in order, no break after the last", () => {
    const d = coursTest({ etudiants: [ana, ben] });
    const def = pdfJustificatifs(d, calculerResultats(d), null, { ...options, signature: false }, [12, 11]);
    expect([def.pageOrientation, def.pageMargins, def.defaultStyle, def.footer]).toEqual([
      "portrait",
      [40, 40, 40, 44],
      { fontSize: 9 },
      undefined,
    ]);
    const blocs = def.content as ContentStack[];
    expect(blocs.map((b) => [texte(b.stack[2]), b.pageBreak])).toEqual([
      ["Ben Bosc \u2014 n\u00b0 12", "after"],
      ["Ana Alba \u2014 n\u00b0 11 \u00b7 matricule M-11", undefined],
    ]);
    expect(blocs[0]!.stack.length).toBe(7);
  });

  it("an id without a result at the end leaves the last real page without a break", () => {
    const d = coursTest({ etudiants: [ana] });
    const blocs = pdfJustificatifs(d, calculerResultats(d), null, options, [11, 99]).content as Content[];
    expect(blocs).toEqual([expect.not.objectContaining({ pageBreak: "after" }), { text: "" }]);
  });
});
