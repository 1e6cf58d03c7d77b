// The justifications as printed, read back page by page from the rendered
// file: whose each page is, what stays together, how small the print gets.
import { calculerResultats } from "@velmor/core/calculerResultats";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement, Etudiant } from "@velmor/core/modeles";
import { beforeAll, describe, expect, it } from "vitest";
import { anneeReelle, etablissementReel } from "../test/documents/anneeReelleDeTest";
import { coursCharge } from "../test/documents/coursChargeDeTest";
import { coursTest, etablissementTest, etudiantTest, evenementTest, seanceTest } from "../test/documents/coursDeTest";
import type { TextePdf } from "../test/documents/lirePdfDeTest";
import { lignesPdf, textesPdf } from "../test/documents/lirePdfDeTest";
import { largeurTexte } from "./mesureTexte";
import { pdfEnOctets } from "./pdfEnOctets";
import { pdfJustificatifs } from "./pdfJustificatifs";
import { optionsExportDefaut } from "./piecesDocument";

interface Imprime {
  etudiants: readonly Etudiant[];
  mots: TextePdf[];
  lignes: TextePdf[];
  pages: number;
}

async function imprimer(
  d: { donnees: DonneesCours; resultats: ReadonlyMap<number, ResultatCC> },
  etablissement: Etablissement | null,
) {
  const etudiants = d.donnees.etudiants;
  const definition = pdfJustificatifs(
    d.donnees,
    d.resultats,
    etablissement,
    { ...optionsExportDefaut },
    etudiants.map((e) => e.id),
  );
  const octets = await pdfEnOctets(definition);
  const mots = textesPdf(octets);
  return { etudiants, mots, lignes: lignesPdf(octets), pages: Math.max(...mots.map((m) => m.page)) };
}

const identite = (e: Etudiant) => `${e.prenom} ${e.nom} \u2014 n\u00b0 ${e.numero}`;
const surLaPage = <T extends { page: number }>(liste: readonly T[], page: number) =>
  liste.filter((l) => l.page === page);
const estSignature = (l: TextePdf) => /^(L'enseignant|Pour l'établissement|Date et signature :)$/.test(l.texte);
const mois = /^(janv|févr|mars|avr|mai|juin|juil|août|sept|oct|nov|déc)\.?$/;
const date = /^\d{1,2} (janv|févr|mars|avr|mai|juin|juil|août|sept|oct|nov|déc)\.?$/;

describe.each([
  ["the heavy year (40 students, 60 sessions)", () => coursCharge(), etablissementTest()],
  ["a class of 41 with long hyphenated names over 57 sessions", () => anneeReelle(41), etablissementReel()],
  ["a class of 7", () => anneeReelle(7), etablissementReel()],
])("the justifications of %s", (_nom, donnees, etablissement) => {
  let imprime: Imprime;
  beforeAll(async () => {
    imprime = await imprimer(donnees(), etablissement);
  }, 60_000);

  it("give each student one page of their own, opening with their name and number", () => {
    expect(imprime.pages).toBe(imprime.etudiants.length);
    imprime.etudiants.forEach((e, i) => {
      const ligne = imprime.lignes.find((l) => l.texte.startsWith(`${identite(e)} \u00b7 matricule`));
      expect(ligne?.page).toBe(i + 1);
    });
  });

  it("print nothing under 7 points", () => {
    expect(Math.min(...imprime.mots.map((m) => m.taille))).toBeGreaterThanOrEqual(7);
  });

  it("keep the signature zone on the page of the last entries, under them", () => {
    for (let page = 1; page <= imprime.pages; page++) {
      const lignes = surLaPage(imprime.lignes, page);
      const zone = lignes.filter(estSignature);
      expect(zone.map((l) => l.texte)).toEqual([
        "L'enseignant",
        "Date et signature :",
        "Pour l'établissement",
        "Date et signature :",
      ]);
      const avant = lignes.filter((l) => l.haut < zone[0]!.haut && !estSignature(l));
      expect(avant.length).toBeGreaterThan(10);
    }
  });

  it("write every date whole on one line, clear of the next column", () => {
    const dates = imprime.mots.filter((m) => date.test(m.texte));
    expect(dates.length).toBeGreaterThan(50 * imprime.pages);
    expect(imprime.mots.filter((m) => mois.test(m.texte.trim()))).toEqual([]);
    for (const d of dates) {
      const fin = d.gauche + largeurTexte(d.texte, d.taille);
      const voisins = imprime.mots.filter(
        (m) => m.page === d.page && Math.abs(m.haut - d.haut) < 0.01 && m.gauche > d.gauche,
      );
      expect(Math.min(...voisins.map((m) => m.gauche)), `${d.texte} on page ${d.page}`).toBeGreaterThan(fin);
    }
  });
});

// One student whose record is longer than a page: long contents on few
// sessions (one row each) or many sessions (two a row), and n entries with
// reasons long enough to wrap.
function longueFiche(sessions: number, entrees: number) {
  const seances = Array.from({ length: sessions }, (_, s) =>
    seanceTest(
      `s${s}`,
      `2025-${String(9 + Math.floor(s / 28)).padStart(2, "0")}-${String(1 + (s % 28)).padStart(2, "0")}`,
      {
        contenu: `Séance ${s + 1} : routage statique, tables de routage, exemples commentés, exercices d'application en binômes et correction collective au tableau`,
      },
    ),
  );
  const donnees = coursTest({
    etudiants: [etudiantTest(11, "Alba", "Ana", "M-11")],
    seances,
    presences: seances.map((s) => ({ seanceId: s.id, etudiantId: 11, statut: "present" as const })),
    evenements: Array.from({ length: entrees }, (_, k) =>
      evenementTest(
        k + 1,
        11,
        0.25,
        "2025-12-16",
        `Entrée${k + 1} participation à la correction de l'exercice de routage au tableau devant le groupe, reprise de la démonstration et explication aux camarades fin${k + 1}`,
      ),
    ),
  });
  return { donnees, resultats: calculerResultats(donnees) };
}

const suite =
  "Ana Alba \u2014 n\u00b0 11 \u00b7 matricule M-11 \u00b7 Réseaux \u00b7 L2 Info \u00b7 S1 2025-26 \u2014 justificatif de contrôle continu, suite";

describe("a record longer than a page", () => {
  it.each(Array.from({ length: 40 }, (_, n) => [n + 1]))(
    "with %i entries: each page named, no entry cut, heads back, the signature under the last entry",
    async (n) => {
      const { lignes, mots, pages } = await imprimer(longueFiche(8, n), etablissementTest());
      for (let page = 2; page <= pages; page++) {
        const [premiere, ...autres] = surLaPage(lignes, page).sort((a, b) => a.haut - b.haut);
        // In the top margin, on a line of its own.
        expect(premiere).toEqual(expect.objectContaining({ texte: suite }));
        expect(premiere!.haut).toBeLessThan(40);
        expect(autres[0]!.haut - premiere!.haut).toBeGreaterThan(10);
        const tete = autres.findIndex((l) => l.texte === "ValeurDateMotif" || l.texte === "N°DateSéanceStatut");
        expect(tete).toBe(1);
        expect(autres[0]!.texte).toMatch(/^(Bonus et malus consignés|Relevé de présence)$/);
      }
      for (let k = 1; k <= n; k++) {
        const debut = mots.find((m) => m.texte.startsWith(`Entrée${k} `))!;
        const fin = mots.find((m) => m.texte === `fin${k}`)!;
        expect(fin.page, `entry ${k}`).toBe(debut.page);
      }
      const zone = lignes.filter(estSignature);
      expect(zone.every((l) => l.page === pages)).toBe(true);
      const derniere = mots.find((m) => m.texte === `fin${n}`)!;
      expect([derniere.page, derniere.haut < zone[0]!.haut]).toEqual([pages, true]);
    },
  );

  it("a long year in two columns: the sessions in order from page to page, under their heads", async () => {
    const { mots, lignes, pages } = await imprimer(longueFiche(150, 0), null);
    expect(pages).toBeGreaterThan(1);
    const numeros = mots.filter((m) => m.taille === 7 && /^\d+$/.test(m.texte));
    const ordre = [...numeros]
      .sort((a, b) => a.page - b.page || a.haut - b.haut || a.gauche - b.gauche)
      .map((m) => Number(m.texte));
    expect(ordre).toEqual(Array.from({ length: 150 }, (_, i) => i + 1));
    for (let page = 2; page <= pages; page++) {
      const enHaut = surLaPage(lignes, page).sort((a, b) => a.haut - b.haut);
      expect(enHaut.slice(0, 3).map((l) => l.texte)).toEqual([
        suite,
        "Relevé de présence",
        "N°DateSéanceStatutN°DateSéanceStatut",
      ]);
    }
  });
});
