import { describe, expect, it } from "vitest";
import { lireSaisie, nombreDe } from "./saisieNombre";

describe("lireSaisie", () => {
  it.each([
    ["12", false, { texte: "12", illisible: false }],
    ["", false, { texte: "", illisible: false }],
    ["", true, { texte: "", illisible: true }],
    ["1.5", false, { texte: "1.5", illisible: false }],
  ])("valeur %j, badInput %s", (value, badInput, attendu) =>
    expect(lireSaisie({ value, validity: { badInput } })).toEqual(attendu),
  );
});

describe("nombreDe", () => {
  it.each([
    ["12", 0, 12],
    ["1.5", 0, 1.5],
    ["", 0, 0],
    ["  ", 7, 7],
    ["abc", 0, 0],
    ["-0", 5, 0],
  ])("%j (défaut %s) donne %s", (texte, defaut, attendu) => expect(nombreDe(texte, defaut)).toBe(attendu));

  it("un texte vide donne null quand null est le défaut", () => expect(nombreDe("", null)).toBeNull());
});
