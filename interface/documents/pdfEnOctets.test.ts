import { describe, expect, it } from "vitest";
import { calculerResultats } from "@velmor/core/calculerResultats";
import { coursTest, etablissementTest, etudiantTest, evenementTest, seanceTest } from "../test/documents/coursDeTest";
import { lignesPdf } from "../test/documents/lirePdfDeTest";
import { pdfEmargement } from "./pdfEmargement";
import { pdfEnOctets } from "./pdfEnOctets";
import { pdfJustificatifs } from "./pdfJustificatifs";
import { pdfPresence } from "./pdfPresence";
import { pdfVelmor } from "./pdfVelmor";
import { optionsExportDefaut } from "./piecesDocument";

const options = { ...optionsExportDefaut };
const latin1 = (octets: Uint8Array) => Buffer.from(octets).toString("latin1");
// Page objects of the file; "/Type /Pages" is the tree, not a page.
const pages = (octets: Uint8Array) => latin1(octets).match(/\/Type \/Page\b(?!s)/g)?.length ?? 0;

describe("pdfEnOctets", () => {
  const etudiants = [etudiantTest(11, "Alba", "\u00c9lo\u00efse"), etudiantTest(12, "N'Diaye", "Ben")];
  const seances = [
    seanceTest("s1", "2025-10-06", {
      contenu: "Adressage \u2014 IPv4 \u00b7 masques",
      travailDonne: "TD 2",
      echeance: "2025-10-13",
    }),
    seanceTest("s2", "2025-10-07", { methode: "Evaluation" }),
    seanceTest("s3", "2025-10-08", { statut: "prevue" }),
    seanceTest("s4", "2025-10-09"),
  ];
  const d = coursTest({
    etudiants,
    seances,
    presences: [{ seanceId: "s1", etudiantId: 11, statut: "retard" }],
  });

  it("renders the class log as a complete PDF file with bold text", async () => {
    const octets = await pdfEnOctets(pdfVelmor(d, etablissementTest(), options));
    expect(latin1(octets.subarray(0, 8))).toBe("%PDF-1.3");
    expect(latin1(octets.subarray(-6)).trim()).toBe("%%EOF");
    expect(latin1(octets)).toContain("Roboto-Medium");
    expect(pages(octets)).toBe(1);
  });

  it.each([
    ["sign-in sheets: one page per held session", () => pdfEmargement(d, null, options), 3],
    ["sign-in sheets without held session: one blank page", () => pdfEmargement(coursTest(), null, options), 1],
    [
      "justifications: one page per student, none blank at the end",
      () => pdfJustificatifs(d, calculerResultats(d), null, options, [11, 12]),
      2,
    ],
    [
      "attendance grid of forty sessions",
      () =>
        pdfPresence(
          coursTest({ etudiants, seances: Array.from({ length: 40 }, (_, i) => seanceTest(`t${i}`, "2025-10-06")) }),
          null,
          options,
        ),
      1,
    ],
  ])("%s", async (_cas, definition, attendu) => {
    expect(pages(await pdfEnOctets(definition()))).toBe(attendu);
  });

  it("fails with the renderer's error instead of hanging", async () => {
    await expect(pdfEnOctets({ content: [{ text: "x", font: "Absente" }] })).rejects.toThrow("Absente");
  });

  // 57 sessions attended: with two entries the zone used to straddle pages 2
  // and 3, its labels on one and its "Date et signature :" lines on the next.
  it.each([0, 1, 2, 3, 4])(
    "the signature zone of a student of 57 sessions and %i entries stays on one page",
    async (entrees) => {
      const tenues = Array.from({ length: 57 }, (_, i) => seanceTest(`t${i}`, "2025-10-06", { contenu: "Routage" }));
      const lourd = coursTest({
        etudiants: [etudiantTest(11, "Alba", "Ana")],
        seances: tenues,
        presences: tenues.map((s) => ({ seanceId: s.id, etudiantId: 11, statut: "present" as const })),
        evenements: Array.from({ length: entrees }, (_, i) =>
          evenementTest(i + 1, 11, 0.25, "2025-10-06", "Participation"),
        ),
      });
      const octets = await pdfEnOctets(pdfJustificatifs(lourd, calculerResultats(lourd), null, options, [11]));
      const lignes = lignesPdf(octets);
      const zone = lignes.filter((l) => /^(L'enseignant|Pour l'établissement|Date et signature :)/.test(l.texte));
      expect(zone.map((l) => l.texte)).toEqual([
        "L'enseignant",
        "Date et signature :",
        "Pour l'\u00e9tablissement",
        "Date et signature :",
      ]);
      const derniere = pages(octets);
      expect(zone.map((l) => l.page)).toEqual([derniere, derniere, derniere, derniere]);
      // Three empty lines stand between each label and its signature line.
      expect(zone[1]!.haut - zone[0]!.haut).toBeCloseTo(37.74, 1);
      expect([zone[2]!.haut, zone[3]!.haut]).toEqual([zone[0]!.haut, zone[1]!.haut]);
      // The zone is not alone on its page: the attendance table, or its end, is there too.
      expect(lignes.filter((l) => l.page === derniere).length).toBeGreaterThan(2);
      expect(lignes.filter((l) => l.texte === "57")).toHaveLength(1);
    },
  );
});
