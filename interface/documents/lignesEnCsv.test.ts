import { describe, expect, it } from "vitest";
import { lignesEnCsv } from "./lignesEnCsv";

describe("lignesEnCsv", () => {
  it.each<[string, (string | number)[][], string]>([
    [
      "fields joined by ;, rows by a line feed, none after the last",
      [
        ["a", "b"],
        ["c", "d"],
      ],
      "a;b\nc;d",
    ],
    ["short rows padded to the widest", [["a", "b", "c"], ["d"]], "a;b;c\nd;;"],
    ["a field holding ; is quoted", [["TP; not\u00e9", "x"]], '"TP; not\u00e9";x'],
    ["a double quote is doubled inside quotes", [['dit "oui"']], '"dit ""oui"""'],
    ["a line feed is quoted", [["a\nb"]], '"a\nb"'],
    ["the bare text ID is quoted", [["ID", "IDs"]], '"ID";IDs'],
    ["an empty mark between two separators", [["01", "", 12]], "01;;12"],
    [
      "numbers in the general style with a point",
      [[13.33, 13.333333333333334, 0.83, -0, 12]],
      "13.33;13.33333333;0.83;0;12",
    ],
    ["no rows", [], ""],
  ])("%s", (_cas, lignes, attendu) => {
    expect(lignesEnCsv(lignes)).toBe(attendu);
  });

  it("starts with no byte-order mark", () => {
    expect(lignesEnCsv([["\u00c9l\u00e8ve"]]).charCodeAt(0)).toBe(0xc9);
  });
});
