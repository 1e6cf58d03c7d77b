// DejaVu Sans is loaded only for a document whose text needs it: a document
// Roboto draws whole embeds Roboto alone and leaves it unloaded; the first
// one that needs it is laid out again once it is loaded.
import { describe, expect, it } from "vitest";
import { coursTest, etablissementTest, seanceTest } from "../test/documents/coursDeTest";
import { SecondeFaceAbsente } from "./mesureTexte";
import { pdfDe, pdfEnOctets } from "./pdfEnOctets";
import { pdfVelmor } from "./pdfVelmor";
import { optionsExportDefaut } from "./piecesDocument";

const latin1 = (octets: Uint8Array) => Buffer.from(octets).toString("latin1");
const journal = (contenu: string) => () =>
  pdfVelmor(coursTest({ seances: [seanceTest("s1", "2025-10-06", { contenu })] }), etablissementTest(), {
    ...optionsExportDefaut,
  });

// In order: the second face is loaded once, by the third test.
describe("the second face", () => {
  it("is not needed for a document Roboto draws whole", async () => {
    const texte = latin1(await pdfDe(journal("Adressage — IPv4 · masques, réseaux privés")));
    expect(texte).toContain("+Roboto-Regular");
    expect(texte).not.toContain("DejaVuSans");
  });

  it("is still not loaded after it: a document that needs it cannot be measured without it", () => {
    expect(journal("∀ x ∈ ℕ")).toThrow(SecondeFaceAbsente);
  });

  it("is loaded for the first document whose text needs it, which is laid out again with it", async () => {
    const texte = latin1(await pdfDe(journal("Logique : ∀ x ∈ ℕ, A ⊂ B")));
    expect(texte).toContain("+DejaVuSans");
    expect(latin1(await pdfEnOctets(journal("A ⇒ B")()))).toContain("+DejaVuSans");
  });
});
