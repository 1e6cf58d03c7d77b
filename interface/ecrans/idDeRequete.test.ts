import { describe, expect, it } from "vitest";
import { idDeRequete } from "./idDeRequete";

describe("idDeRequete", () => {
  it.each([
    [null, undefined],
    ["", undefined],
    ["12", 12],
    ["abc", undefined],
  ])("%j gives %s", (texte, attendu) => expect(idDeRequete(texte)).toBe(attendu));
});
