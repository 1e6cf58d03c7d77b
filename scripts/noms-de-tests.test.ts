import { describe, expect, it } from "vitest";
// @ts-expect-error the checker is a plain script, without types
import { litFrancais, nomsDeTests } from "./noms-de-tests.mjs";

const francais = (source: string) =>
  (nomsDeTests(source) as { texte: string; ligne: number }[])
    .filter((n) => litFrancais(n.texte))
    .map((n) => [n.ligne, n.texte]);

describe("the test-name check", () => {
  it.each([
    ["a name on the line after the call", 'it(\n  "garde la note",\n  () => {});', [[2, "garde la note"]]],
    ["a name written with escapes", 'it("r\\u00e9\\u00e9crit", () => {});', [[1, "réécrit"]]],
    [
      "a table over several lines, whose printed value reads French",
      'it.each([\n  ["Établissements", 1],\n  ["Nouvel établissement", 2],\n])("opens %s at %d", () => {});',
      [
        [2, "Établissements"],
        [3, "Nouvel établissement"],
      ],
    ],
    ["a table whose value the name quotes", 'it.each([["Réglages", 1]])(\'opens "%s"\', () => {});', []],
    ["a table whose value prints as JSON", 'it.each(["éloi"])("%j is found", () => {});', []],
    ["a value the name does not print", 'it.each([["the case", "Réglages"]])("%s", () => {});', []],
    ["a call inside a string", 'const s = "it(\\"garde\\")";', []],
    ["a nested describe", 'describe("x", () => {\n  test.skip("reste ouvert", () => {});\n});', [[2, "reste ouvert"]]],
  ])("finds %s", (_cas, source, attendu) => {
    expect(francais(source)).toEqual(attendu);
  });
});
