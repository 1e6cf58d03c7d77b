import { describe, expect, it } from "vitest";
import { texteProgressionQR } from "./texteProgressionQR";

describe("texteProgressionQR", () => {
  it.each([
    [0, 0, true, "En attente d'un code\u2026"],
    [0, 0, false, ""],
    [1, 3, true, "1/3 codes lu \u2014 présentez le suivant."],
    [2, 3, true, "2/3 codes lus \u2014 présentez le suivant."],
    [3, 3, true, "3/3 codes lus"],
    [1, 1, true, "1/1 code lu"],
    [0, 2, false, "0/2 codes lu \u2014 présentez le suivant."],
    [2, 2, false, "2/2 codes lus"],
  ])("%i of %i, camera running %s: %j", (lus, total, active, attendu) => {
    const texte = texteProgressionQR(lus, total, active);
    expect(texte).toBe(attendu);
    expect(texte).not.toMatch(/[\u00A0\u202F]/);
  });
});
