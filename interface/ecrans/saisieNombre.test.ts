import { describe, expect, it } from "vitest";
import { nombreDe } from "./saisieNombre";

describe("nombreDe", () => {
  it.each([
    ["12", 0, 12],
    ["1.5", 0, 1.5],
    ["4,5", 0, 4.5],
    [" 22,5 ", 0, 22.5],
    ["", 0, 0],
    ["  ", 7, 7],
    ["abc", 0, 0],
    ["4,5,1", 3, 3],
    ["-0", 5, 0],
  ])("%j (default %s) gives %s", (texte, defaut, attendu) => expect(nombreDe(texte, defaut)).toBe(attendu));

  it("an empty text gives null when null is the default", () => expect(nombreDe("", null)).toBeNull());
});
