import { describe, expect, it } from "vitest";
import { anneeScolaireCourante, semestreCourant } from "./periodesCourantes";

// Local calendar days: the defaults follow the teacher's own clock.
const jour = (annee: number, mois: number, j: number) => new Date(annee, mois - 1, j, 23, 59);

describe("anneeScolaireCourante", () => {
  it.each([
    [jour(2026, 7, 31), "2025-2026"],
    [jour(2026, 8, 1), "2026-2027"],
    [jour(2026, 1, 1), "2025-2026"],
    [jour(2025, 12, 31), "2025-2026"],
  ])("%s gives %s", (d, attendu) => expect(anneeScolaireCourante(d)).toBe(attendu));
});

describe("semestreCourant", () => {
  it.each([
    [jour(2026, 1, 31), "S1 2025-26"],
    [jour(2026, 2, 1), "S2 2025-26"],
    [jour(2026, 7, 31), "S2 2025-26"],
    [jour(2026, 8, 1), "S1 2026-27"],
    [jour(2099, 9, 1), "S1 2099-00"],
  ])("%s gives %s", (d, attendu) => expect(semestreCourant(d)).toBe(attendu));
});
