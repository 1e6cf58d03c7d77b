import { utils } from "xlsx";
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

  it.each<[string, string | number, string]>([
    ["a leading = gets an apostrophe inside quotes", "=1+1", `"'=1+1"`],
    [
      "a pasted link formula keeps its doubled quotes after the apostrophe",
      '=HYPERLINK("http://example.org";"Clic ici")',
      `"'=HYPERLINK(""http://example.org"";""Clic ici"")"`,
    ],
    ["a leading + is guarded", "+33 6 12", `"'+33 6 12"`],
    ["a leading - is guarded", "-Dupont", `"'-Dupont"`],
    ["a leading @ is guarded", "@SOMME(1)", `"'@SOMME(1)"`],
    ["a leading tab is guarded", "\u0009=1+1", `"'\u0009=1+1"`],
    ["a leading carriage return is guarded", "\u000D=1+1", `"'\u000D=1+1"`],
    ["spaces before a leading = are guarded too", "  =1+1", `"'  =1+1"`],
    ["an = inside is left alone", "A=B", "A=B"],
    ["a - inside is left alone", "Jean-Pierre", "Jean-Pierre"],
    ["a + inside is left alone", "a+b", "a+b"],
    ["an @ inside is left alone", "eve@example.org", "eve@example.org"],
    ["a tab inside is left alone", "a\u0009b", "a\u0009b"],
    ["a carriage return inside is quoted, or the row would end there", "a\u000Db", '"a\u000Db"'],
    ["a leading space alone is left alone", " Dupont", " Dupont"],
    ["a negative number stays a number", -0.5, "-0.5"],
    ["a negative whole number stays a number", -12, "-12"],
    ["an ordinary name is unchanged", "\u00c9lodie", "\u00c9lodie"],
    ["an empty cell stays empty", "", ""],
  ])("%s", (_cas, valeur, attendu) => {
    expect(lignesEnCsv([["01", valeur, "x"]])).toBe(`01;${attendu};x`);
  });

  it("a guarded label in the heading row is guarded the same way", () => {
    expect(
      lignesEnCsv([
        ["Nom", "-TP (/20, coef 1)"],
        ["Dupont", 12],
      ]),
    ).toBe(`Nom;"'-TP (/20, coef 1)"\nDupont;12`);
  });

  it("writes unguarded rows exactly as SheetJS's own CSV writer", () => {
    const lignes = [
      ["N\u00b0", "Nom", "TP; not\u00e9", 'dit "oui"', "ID", "a\nb"],
      ["01", "\u00c9lodie", 13.333333333333334, -0, "", -0.5],
      ["02", "A=B"],
      [1e-7, 123456789012, 0.1 + 0.2],
    ];
    expect(lignesEnCsv(lignes)).toBe(utils.sheet_to_csv(utils.aoa_to_sheet(lignes), { FS: ";" }));
  });
});
