import { describe, expect, it } from "vitest";
import { classeurEnOctets } from "./classeurEnOctets";
import { lireZip } from "../test/documents/lireZipDeTest";

describe("classeurEnOctets", () => {
  it("one sheet per list, in order, with text, numeric and empty cells", () => {
    const fichiers = lireZip(
      classeurEnOctets([
        {
          nom: "Relev\u00e9",
          lignes: [
            ["N\u00b0", "Nom"],
            ["01", 2.3333333333333335, ""],
          ],
        },
        { nom: "Pr\u00e9sences", lignes: [[-0.25]] },
      ]),
    );
    expect(fichiers.get("xl/workbook.xml")).toContain(
      '<sheets><sheet name="Relev\u00e9" sheetId="1" r:id="rId1"/><sheet name="Pr\u00e9sences" sheetId="2" r:id="rId2"/></sheets>',
    );
    expect(fichiers.get("xl/worksheets/sheet1.xml")).toContain(
      '<row r="1"><c r="A1" t="str"><v>N\u00b0</v></c><c r="B1" t="str"><v>Nom</v></c></row>' +
        '<row r="2"><c r="A2" t="str"><v>01</v></c><c r="B2"><v>2.3333333333333335</v></c><c r="C2" t="str"><v></v></c></row>',
    );
    expect(fichiers.get("xl/worksheets/sheet2.xml")).toContain('<c r="A1"><v>-0.25</v></c>');
  });

  it("cuts a sheet name to 31 characters", () => {
    const nom = "Velmor de texte \u2014 semestre d'automne";
    expect(lireZip(classeurEnOctets([{ nom, lignes: [["x"]] }])).get("xl/workbook.xml")).toContain(
      `<sheet name="${nom.slice(0, 31).replace("'", "&apos;")}"`,
    );
  });
});
