import { describe, expect, it } from "vitest";
import { nomFichier } from "./nomFichier";

describe("nomFichier", () => {
  it.each<[string[], string]>([
    [
      ["releve-de-notes", "Algorithmique et structures de donn\u00e9es", "S1 2025-26"],
      "releve-de-notes-Algorithmique-et-structures-de-donnees-S1-2025-26",
    ],
    [["justificatif", "N'Diaye", "\u00c9lo\u00efse", "Maths \u00b7 Info"], "justificatif-N-Diaye-Eloise-Maths-Info"],
    [["C\u0153ur", "\u00c6ther", "\u00d8re", "Stra\u00dfe"], "C-ur-ther-re-Stra-e"],
    [["Ann\u00e9e^2", "`a\u00b4b\u00a8c"], "Annee2-abc"],
    [["v1.2_final", "--x--"], "v1.2_final-x"],
    [["\u65e5\u672c", "\u00b7"], ""],
    [["UPPER", "lower"], "UPPER-lower"],
  ])("nomFichier(%j)", (parties, attendu) => {
    expect(nomFichier(...parties)).toBe(attendu);
  });
});
