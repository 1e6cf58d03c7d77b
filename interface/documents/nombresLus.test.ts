import { describe, expect, it } from "vitest";
import { calculerResultats } from "@velmor/core/calculerResultats";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { TDocumentDefinitions } from "pdfmake/interfaces";
import { classeurEnOctets } from "./classeurEnOctets";
import { coursTest, etablissementTest, etudiantTest, evenementTest, seanceTest } from "../test/documents/coursDeTest";
import { lignesEnCsv } from "./lignesEnCsv";
import { lignesPdf } from "../test/documents/lirePdfDeTest";
import { lignesReleve } from "./lignesReleve";
import { pdfEmargement } from "./pdfEmargement";
import { pdfEnOctets } from "./pdfEnOctets";
import { pdfJustificatifs } from "./pdfJustificatifs";
import { pdfPresence } from "./pdfPresence";
import { pdfVelmor } from "./pdfVelmor";
import { optionsExportDefaut } from "./piecesDocument";
import { read, utils } from "xlsx";

// Halves and quarters wherever a number can show: a planned volume of 62.5 h,
// 5.5 attendance points, a late arrival worth 0.5, a coefficient of 1.5, a
// mark of 12.5, a bonus of 0.25.
const donnees: DonneesCours = coursTest({
  volume: 62.5,
  parametres: { presenceMax: 5.5, retardCredit: 0.5 },
  etudiants: [etudiantTest(11, "Alba", "Ana"), etudiantTest(12, "Bonnet", "Axel")],
  seances: [
    seanceTest("s1", "2025-10-06", { heureFin: "10:30", contenu: "Routage" }),
    seanceTest("s2", "2025-10-13", { contenu: "Adressage" }),
  ],
  presences: [
    { seanceId: "s1", etudiantId: 11, statut: "present" },
    { seanceId: "s2", etudiantId: 11, statut: "retard" },
    { seanceId: "s1", etudiantId: 12, statut: "present" },
    { seanceId: "s2", etudiantId: 12, statut: "present" },
  ],
  evaluations: [{ id: 101, coursId: 9, libelle: "DS", type: "DS", coefficient: 1.5, bareme: 20 }],
  notes: [
    { evaluationId: 101, etudiantId: 11, valeur: 12.5 },
    { evaluationId: 101, etudiantId: 12, valeur: 13 },
  ],
  evenements: [evenementTest(1, 11, 0.25, "2025-10-06", "Participation")],
});
const options = { ...optionsExportDefaut };
const resultats = calculerResultats(donnees);

const documents: [string, () => TDocumentDefinitions, string][] = [
  [
    "class log",
    () => pdfVelmor(donnees, etablissementTest(), options),
    "2 séances tenues · 4 h 30 dispensées sur 62,5 h prévues",
  ],
  ["sign-in sheets", () => pdfEmargement(donnees, etablissementTest(), options), "Alba Ana"],
  ["attendance grid", () => pdfPresence(donnees, etablissementTest(), options), "75 %"],
  ["justifications", () => pdfJustificatifs(donnees, resultats, etablissementTest(), options, [11, 12]), "5,5 points"],
];

// A point between two digits is a number written the machine's way.
const pointDecimal = /\d\.\d/;

describe("the numbers read in the documents", () => {
  it.each(documents)("the %s: a decimal comma everywhere", async (_nom, definition, attendu) => {
    const lignes = lignesPdf(await pdfEnOctets(definition())).map((l) => l.texte);
    expect(lignes.some((l) => l.includes(attendu))).toBe(true);
    expect(lignes.filter((l) => pointDecimal.test(l))).toEqual([]);
  });

  it("the mark report keeps its numbers: a point in CSV, numeric cells in XLSX", () => {
    const lignes = lignesReleve(donnees, resultats, options);
    const csv = lignesEnCsv(lignes).split("\n");
    expect(csv[0]).toContain("DS (/20, coef 1,5)");
    expect(csv[0]).toContain("Points présence (/5,5)");
    expect(csv[1]).toMatch(/^11;Alba;Ana;;12\.5;12\.5;/);
    const feuille = read(classeurEnOctets([{ nom: "Relevé", lignes }]), { type: "array" }).Sheets["Relevé"]!;
    expect(feuille["E2"]).toMatchObject({ t: "n", v: 12.5 });
    expect(utils.sheet_to_json<unknown[]>(feuille, { header: 1 })[0]).toContain("DS (/20, coef 1,5)");
  });
});
