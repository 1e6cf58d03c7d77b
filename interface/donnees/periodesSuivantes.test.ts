import { describe, expect, it } from "vitest";
import { anneeScolaireSuivante, semestreSuivant } from "./periodesSuivantes";

describe("anneeScolaireSuivante", () => {
  it.each([
    ["2024-2025", "2025-2026"],
    ["2024 - 2025", "2025-2026"],
    ["2024\t-2025", "2025-2026"],
    ["0999-1000", "1000-1001"],
    [" 2024-2025", " 2024-2025 (suite)"],
    ["2024-2025 ", "2024-2025  (suite)"],
    ["2024/2025", "2024/2025 (suite)"],
    ["Promo A", "Promo A (suite)"],
    ["", ""],
  ])("%j gives %j", (texte, attendu) => {
    expect(anneeScolaireSuivante(texte)).toBe(attendu);
  });
});

describe("semestreSuivant", () => {
  it.each([
    ["S1 2025-26", "S2 2025-26"],
    ["S2 2025-26", "S1 2026-27"],
    ["S2 2008-09", "S1 2009-10"],
    ["S2 2098-99", "S1 2099-00"],
    ["S1  2025-26", "S2 2025-26"],
    ["s1 2025-26", "s1 2025-26 (suite)"],
    ["S3 2025-26", "S3 2025-26 (suite)"],
    ["S1 2025-2026", "S1 2025-2026 (suite)"],
    ["S12025-26", "S12025-26 (suite)"],
    ["", ""],
  ])("%j gives %j", (texte, attendu) => {
    expect(semestreSuivant(texte)).toBe(attendu);
  });
});
