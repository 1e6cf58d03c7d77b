import type { ResultatCC } from "@velmor/core/calculCC";
import { calculerResultats } from "@velmor/core/calculerResultats";
import { describe, expect, it } from "vitest";
import { coursTest, etudiantTest, evenementTest, seanceTest } from "../test/documents/coursDeTest";
import { lignesEnCsv } from "./lignesEnCsv";
import { lignesReleve } from "./lignesReleve";
import { optionsExportDefaut } from "./piecesDocument";

const ana = etudiantTest(11, "Alba", "Ana", "M-11");
const ben = etudiantTest(12, "Bosc", "Ben");
const evaluations = [
  { id: 101, coursId: 9, libelle: "DS1", type: "DS", coefficient: 1.5, bareme: 20 },
  { id: 102, coursId: 9, libelle: "TP; noté", type: "TP", coefficient: 1, bareme: 5.5 },
];

function cours() {
  return coursTest({
    etudiants: [ana, ben],
    evaluations,
    seances: [seanceTest("s1", "2025-10-06"), seanceTest("s2", "2025-10-07")],
    presences: [
      { seanceId: "s1", etudiantId: 11, statut: "present" },
      { seanceId: "s2", etudiantId: 11, statut: "retard" },
    ],
    notes: [
      { evaluationId: 101, etudiantId: 11, valeur: 13 },
      { evaluationId: 102, etudiantId: 11, valeur: 4 },
      { evaluationId: 101, etudiantId: 12, valeur: 9.5 },
    ],
    evenements: [evenementTest(1, 12, -0.25, "2025-10-07")],
  });
}

const options = { ...optionsExportDefaut };

describe("lignesReleve", () => {
  it("header with each evaluation, the detail columns and the final column", () => {
    const d = cours();
    expect(lignesReleve(d, calculerResultats(d), options)[0]).toEqual([
      "N\u00b0",
      "Nom",
      "Pr\u00e9nom",
      "Matricule",
      "DS1 (/20, coef 1,5)",
      "TP; not\u00e9 (/5,5, coef 1)",
      "Moyenne (/20)",
      "Taux de pr\u00e9sence",
      "Points pr\u00e9sence (/5)",
      "Bonus net",
      "CC final (/20)",
    ]);
  });

  it("one row per participant: marks as numbers, empty when missing, rounded mean, rate and final", () => {
    const d = cours();
    const lignes = lignesReleve(d, calculerResultats(d), options);
    // Ana: (13 × 1.5 + 4/5.5×20 × 1) / 2.5 = 13.618…; rate 0.75, 3.75 points.
    expect(lignes.slice(1)).toEqual([
      ["11", "Alba", "Ana", "M-11", 13, 4, 13.62, 0.75, 3.75, 0, 17.37],
      ["12", "Bosc", "Ben", "", 9.5, "", 9.5, "", 0, -0.25, 9.25],
    ]);
  });

  it("without the detail the three columns are gone from header and rows", () => {
    const d = cours();
    const lignes = lignesReleve(d, calculerResultats(d), { ...options, detailPresence: false });
    expect(lignes[0]?.slice(6)).toEqual(["Moyenne (/20)", "CC final (/20)"]);
    expect(lignes.map((l) => l.length)).toEqual([8, 8, 8]);
  });

  it("a course without evaluations: mean empty, final = points + bonus", () => {
    const d = coursTest({
      etudiants: [ana],
      seances: [seanceTest("s1", "2025-10-06")],
      presences: [{ seanceId: "s1", etudiantId: 11, statut: "present" }],
      evenements: [evenementTest(1, 11, 0.5, "2025-10-06")],
    });
    expect(lignesReleve(d, calculerResultats(d), options)).toEqual([
      [
        "N\u00b0",
        "Nom",
        "Pr\u00e9nom",
        "Matricule",
        "Moyenne (/20)",
        "Taux de pr\u00e9sence",
        "Points pr\u00e9sence (/5)",
        "Bonus net",
        "CC final (/20)",
      ],
      ["11", "Alba", "Ana", "M-11", "", 1, 5, 0.5, 5.5],
    ]);
  });

  it.each([
    [13.335, 13.34],
    [2.675, 2.68],
    [40 / 3, 13.33],
  ])("hundredths by \u00d7100 then rounding: %s gives %s", (moyenne, attendu) => {
    const d = coursTest({ etudiants: [ana] });
    const resultat = { ...calculerResultats(d).get(11)!, moyenne, ccFinal: moyenne } as ResultatCC;
    const ligne = lignesReleve(d, new Map([[11, resultat]]), options)[1]!;
    expect([ligne[4], ligne.at(-1)]).toEqual([attendu, attendu]);
  });

  it("a participant without a result has no row", () => {
    const d = cours();
    const resultats = calculerResultats(d);
    resultats.delete(11);
    expect(lignesReleve(d, resultats, options).map((l) => l[0])).toEqual(["N\u00b0", "12"]);
  });

  it("as CSV: quoted label, empty mark between two separators, points as decimal separator", () => {
    const d = cours();
    expect(lignesEnCsv(lignesReleve(d, calculerResultats(d), options)).split("\n")).toEqual([
      'N\u00b0;Nom;Pr\u00e9nom;Matricule;DS1 (/20, coef 1,5);"TP; not\u00e9 (/5,5, coef 1)";Moyenne (/20);Taux de pr\u00e9sence;Points pr\u00e9sence (/5);Bonus net;CC final (/20)',
      "11;Alba;Ana;M-11;13;4;13.62;0.75;3.75;0;17.37",
      "12;Bosc;Ben;;9.5;;9.5;;0;-0.25;9.25",
    ]);
  });

  it("as CSV: a name pasted as a formula is guarded, the malus stays a number", () => {
    const lien = etudiantTest(12, '=HYPERLINK("http://example.org";"Clic ici")', "-Ben");
    const d = coursTest({ etudiants: [lien], evenements: [evenementTest(1, 12, -0.5, "2025-10-07")] });
    expect(lignesEnCsv(lignesReleve(d, calculerResultats(d), options)).split("\n")[1]).toBe(
      `12;"'=HYPERLINK(""http://example.org"";""Clic ici"")";"'-Ben";;;;0;-0.5;0`,
    );
  });
});
