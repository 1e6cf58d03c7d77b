import { describe, expect, it } from "vitest";
import { calculerResultats } from "@velmor/core/calculerResultats";
import { coursTest, etablissementTest, etudiantTest, seanceTest } from "./coursDeTest";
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
    seanceTest("s1", "2025-10-06", { contenu: "Adressage \u2014 IPv4 \u00b7 masques", travailDonne: "TD 2", echeance: "2025-10-13" }),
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
    ["justifications: one page per student, none blank at the end", () => pdfJustificatifs(d, calculerResultats(d), null, options, [11, 12]), 2],
    ["attendance grid of forty sessions", () => pdfPresence(coursTest({ etudiants, seances: Array.from({ length: 40 }, (_, i) => seanceTest(`t${i}`, "2025-10-06")) }), null, options), 1],
  ])("%s", async (_cas, definition, attendu) => {
    expect(pages(await pdfEnOctets(definition()))).toBe(attendu);
  });

  it("fails with the renderer's error instead of hanging", async () => {
    await expect(pdfEnOctets({ content: [{ text: "x", font: "Absente" }] })).rejects.toThrow("Absente");
  });
});
