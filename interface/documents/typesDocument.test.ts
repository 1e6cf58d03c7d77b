import { calculerResultats } from "@velmor/core/calculerResultats";
import { describe, expect, it } from "vitest";
import { coursTest, etudiantTest, seanceTest } from "../test/documents/coursDeTest";
import { lireZip } from "../test/documents/lireZipDeTest";
import { optionsExportDefaut } from "./piecesDocument";
import { formatEffectif, libellesFormat, produireDocument, typesDocument } from "./typesDocument";
import type { FormatDocument, IdDocument } from "./typesDocument";

const donnees = coursTest({
  etudiants: [etudiantTest(11, "Alba", "Ana"), etudiantTest(12, "Bosc", "Ben"), etudiantTest(13, "Cruz", "Cyr")],
  seances: [
    seanceTest("s1", "2025-10-06"),
    seanceTest("s2", "2025-10-07"),
    seanceTest("p", "2025-10-08", { statut: "prevue" }),
  ],
});
const resultats = calculerResultats(donnees);
const latin1 = (octets: Uint8Array) => Buffer.from(octets).toString("latin1");
const pages = (octets: Uint8Array) => latin1(octets).match(/\/Type \/Page\b(?!s)/g)?.length ?? 0;
const feuille = (octets: Uint8Array) =>
  lireZip(octets)
    .get("xl/workbook.xml")
    ?.match(/<sheet name="([^"]*)"/)?.[1];

describe("kinds of document", () => {
  it("their chips, formats and file-name prefixes", () => {
    expect(typesDocument.map((t) => [t.id, t.libelle, t.formats, t.prefixe])).toEqual([
      ["velmor", "Velmor de texte", ["pdf", "xlsx"], "velmor-de-texte"],
      ["releve", "Relev\u00e9 de notes", ["xlsx", "csv"], "releve-de-notes"],
      ["presence", "Feuille de pr\u00e9sence", ["pdf", "xlsx"], "feuille-de-presence"],
      ["justificatifs", "Justificatifs individuels", ["pdf"], "justificatifs"],
    ]);
    expect(libellesFormat).toEqual({ pdf: "PDF", xlsx: "Excel", csv: "CSV" });
  });

  it.each<[IdDocument, FormatDocument, FormatDocument]>([
    ["releve", "csv", "csv"],
    ["releve", "pdf", "xlsx"],
    ["presence", "csv", "pdf"],
    ["justificatifs", "xlsx", "pdf"],
  ])("effective format of %s chosen %s: %s", (id, choisi, attendu) => {
    expect(formatEffectif(id, choisi)).toBe(attendu);
  });
});

describe("produireDocument", () => {
  const options = { ...optionsExportDefaut };

  it.each<[IdDocument, FormatDocument, boolean, string]>([
    ["velmor", "pdf", false, "pdf 1"],
    ["velmor", "xlsx", false, "sheet Velmor de texte"],
    ["releve", "xlsx", false, "sheet Relev\u00e9"],
    ["presence", "pdf", false, "pdf 1"],
    ["presence", "pdf", true, "pdf 2"],
    ["presence", "xlsx", false, "sheet Pr\u00e9sences"],
    ["justificatifs", "pdf", false, "pdf 3"],
  ])("%s as %s (one page per session: %s)", async (id, format, parSeance, attendu) => {
    const produit = await produireDocument(id, format, donnees, resultats, null, { ...options, parSeance });
    expect(produit.format).toBe(format);
    const octets = produit.contenu as Uint8Array;
    expect(format === "pdf" ? `pdf ${pages(octets)}` : `sheet ${feuille(octets)}`).toBe(attendu);
  });

  it("the mark report as CSV text", async () => {
    const produit = await produireDocument("releve", "csv", donnees, resultats, null, {
      ...options,
      detailPresence: false,
    });
    expect(produit).toEqual({
      format: "csv",
      contenu:
        "N\u00b0;Nom;Pr\u00e9nom;Matricule;Moyenne (/20);CC final (/20)\n11;Alba;Ana;;;0\n12;Bosc;Ben;;;0\n13;Cruz;Cyr;;;0",
    });
  });
});
