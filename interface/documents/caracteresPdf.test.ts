// What the teacher types, in any script, as the four PDFs draw it: read back
// by poppler's own tools from the files written, each character whole, each
// face a subset, no word laid over the next.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { calculerResultats } from "@velmor/core/calculerResultats";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { coursTest, etablissementTest, etudiantTest, evenementTest, seanceTest } from "../test/documents/coursDeTest";
import { textesPdf } from "../test/documents/lirePdfDeTest";
import type { TextePdf } from "../test/documents/lirePdfDeTest";
import { definitionPdf } from "./demandePdf";
import type { GenrePdf } from "./demandePdf";
import { largeurTexte, marqueNonDessine } from "./mesureTexte";
import { chargerSecondeFace, pdfEnOctets } from "./pdfEnOctets";
import { optionsExportDefaut } from "./piecesDocument";

const logique = "Logique : ¬, ∧, ∨, ⇒ ; ∀ x ∈ ℕ";
const etudiants = [
  etudiantTest(11, "YILMAZ", "Şükrü İsmail"),
  etudiantTest(12, "Παπαδόπουλος", "Αλέξανδρος"),
  etudiantTest(13, "Соколов", "Дмитрий"),
  etudiantTest(14, "Nguyễn", "Thị Phương Thảo"),
  etudiantTest(15, "Ben Salah", "محمد"),
  etudiantTest(16, "Martin", "Léa 😀"),
  etudiantTest(17, "Durand", "Zoé \u{1f9d1}\u200d\u{1f393}"),
];
const seances = [
  seanceTest("s1", "2025-10-06", { contenu: logique, observations: "A ⊂ B → f(x) ≤ ∑ aᵢ" }),
  seanceTest("s2", "2025-10-08", { contenu: "Ensembles : A ∪ B, A ∩ B, ∅" }),
];
const donnees = coursTest({
  etudiants,
  seances,
  presences: etudiants.flatMap((e) => [
    { seanceId: "s1", etudiantId: e.id, statut: "present" as const },
    { seanceId: "s2", etudiantId: e.id, statut: "absent" as const },
  ]),
  evenements: [evenementTest(1, 16, 0.5, "2025-10-06", "Exposé ∀ ∃ ⇔ 😀")],
});
// Each name as the documents write it, the one no face draws with its mark.
const noms = etudiants.flatMap((e) => [e.nom, e.prenom.replace("\u{1f9d1}\u200d\u{1f393}", marqueNonDessine)]);

const dossier = mkdtempSync(join(tmpdir(), "velmor-caracteres-"));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

async function ecrire(genre: GenrePdf): Promise<{ chemin: string; octets: Uint8Array }> {
  const octets = await pdfEnOctets(
    definitionPdf({
      genre,
      donnees,
      resultats: calculerResultats(donnees),
      etablissement: etablissementTest(),
      options: { ...optionsExportDefaut },
      ids: etudiants.map((e) => e.id),
    }),
  );
  const chemin = join(dossier, `${genre}.pdf`);
  writeFileSync(chemin, octets);
  writeFileSync(`/tmp/pdf/${genre}-${process.env.TAG}.pdf`, octets);
  return { chemin, octets };
}

const texteLu = (chemin: string) =>
  execFileSync("pdftotext", ["-enc", "UTF-8", chemin, "-"], { encoding: "utf8" }).replace(/\s+/g, " ");

// The width of a text read back, in the weight its font's name tells. A
// right-to-left word comes back in the order drawn, the reverse of its own.
function mesure(mot: TextePdf): number {
  const gras = /Medium|Bold/.test(mot.police);
  const texte = /\p{Script=Arabic}/u.test(mot.texte) ? [...mot.texte].reverse().join("") : mot.texte;
  return largeurTexte(texte, mot.taille, gras);
}

// The class log names no student; the other documents name each.

// Every text here needs the second face.
beforeAll(chargerSecondeFace);

describe.each<[string, GenrePdf, string[]]>([
  ["the class log", "velmor", [logique, "A ⊂ B → f(x) ≤ ∑ aᵢ", "Ensembles : A ∪ B, A ∩ B, ∅"]],
  ["the attendance grid", "presence", noms],
  ["the sign-in sheets", "emargement", noms],
  ["the justifications", "justificatifs", [logique, "Exposé ∀ ∃ ⇔ 😀", ...noms]],
])("%s", (_nom, genre, contenus) => {
  let fichier: { chemin: string; octets: Uint8Array };

  it("comes back whole through pdftotext", async () => {
    fichier = await ecrire(genre);
    const lu = texteLu(fichier.chemin);
    for (const attendu of contenus.filter((t) => t !== "محمد")) expect(lu, attendu).toContain(attendu);
    // The Arabic word is drawn right to left: its letters come back in the
    // order drawn, which poppler may give either way.
    if (contenus.includes("محمد")) expect(lu.includes("محمد") || lu.includes("دمحم"), "محمد").toBe(true);
  });

  it("draws no missing glyph, and no word over the next", () => {
    const mots = textesPdf(fichier.octets);
    // A glyph the font lacks would be its box, read back as U+0000.
    expect(mots.filter((m) => m.texte.includes("\u0000"))).toEqual([]);
    const parLigne = new Map<string, TextePdf[]>();
    for (const m of mots) {
      const cle = `${m.page}:${m.haut.toFixed(2)}`;
      parLigne.set(cle, [...(parLigne.get(cle) ?? []), m]);
    }
    for (const ligne of parLigne.values()) {
      const tries = [...ligne].sort((a, b) => a.gauche - b.gauche);
      for (let i = 1; i < tries.length; i++) {
        const avant = tries[i - 1]!;
        expect(tries[i]!.gauche, `${avant.texte} | ${tries[i]!.texte}`).toBeGreaterThanOrEqual(
          avant.gauche + mesure(avant) - 0.01,
        );
      }
    }
  });

  it("embeds each face as a subset", () => {
    const lignes = execFileSync("pdffonts", [fichier.chemin], { encoding: "utf8" }).trim().split("\n").slice(2);
    const polices = lignes.map((l) => l.split(/\s+/));
    expect(polices.length).toBeGreaterThan(0);
    for (const p of polices) {
      expect(p[0], p.join(" ")).toMatch(/^[A-Z]{6}\+(Roboto|DejaVuSans)/);
      // emb, sub: "yes yes".
      expect(p.slice(-5, -3), p.join(" ")).toEqual(["yes", "yes"]);
    }
    if (genre !== "presence") expect(polices.some((p) => p[0]!.includes("DejaVuSans"))).toBe(true);
  });
});
