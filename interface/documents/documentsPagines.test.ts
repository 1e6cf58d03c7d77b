// The long PDFs read back page by page from the rendered file: no row cut
// across two pages, a head on every page, each sign-in page naming its
// session, the signature zone on the page of the last rows, each attendance
// grid starting on a page of its own when it would not end on the current
// one, dates and times on one line.
import { describe, expect, it } from "vitest";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterDateCourte, formaterDateLongue } from "@velmor/core/formatsDates";
import type { Presence, Seance } from "@velmor/core/modeles";
import { coursCharge } from "../test/documents/coursChargeDeTest";
import { coursTest, etablissementTest, etudiantTest, seanceTest } from "../test/documents/coursDeTest";
import type { TextePdf } from "../test/documents/lirePdfDeTest";
import { lignesPdf } from "../test/documents/lirePdfDeTest";
import { motsPdf, proche, seancesDesPages, verifierLignes, verifierSignature } from "../test/documents/pagesPdfDeTest";
import { pdfEmargement } from "./pdfEmargement";
import { pdfEnOctets } from "./pdfEnOctets";
import { pdfPresence, seancesParGrille } from "./pdfPresence";
import { pdfVelmor } from "./pdfVelmor";
import { optionsExportDefaut } from "./piecesDocument";

const options = { ...optionsExportDefaut };
const statuts = ["present", "absent", "retard", "present", "justifie"] as const;
const noms = [
  "MVONDO-ESSOMBA",
  "De La Fontaine-Sauvigny",
  "Kowalczyk-Dąbrowska",
  "Ould Mohamed Lemine",
  "Saint-Exupéry-Delacroix",
];
const prenoms = ["Marie-Claire", "Jean-Baptiste", "Aïcha", "Anne-Sophie"];
const jour = (debut: string, n: number) => {
  const [a, m, j] = debut.split("-").map(Number);
  return new Date(Date.UTC(a!, m! - 1, j! + n)).toISOString().slice(0, 10);
};

// A class typed in by hand: long hyphenated names, a planned session before
// the held ones (so numbers are not ranks), work with deadlines.
function classe(effectif: number, tenues = 50, debut = "2026-09-01"): DonneesCours {
  const etudiants = Array.from({ length: effectif }, (_, i) =>
    etudiantTest(i + 1, `${noms[i % noms.length]}-${i + 1}`, prenoms[i % prenoms.length]!),
  );
  const seances: Seance[] = [
    seanceTest("prevue", jour(debut, -1), { statut: "prevue" }),
    ...Array.from({ length: tenues }, (_, s) =>
      seanceTest(`s${s}`, jour(debut, 2 * s), {
        contenu: `Séance ${s + 1} : notions du chapitre, exemples commentés au tableau et exercices d'application`,
        travailDonne: s % 4 === 0 ? "Exercices 1 à 4 de la feuille de TD" : "",
        echeance: s % 4 === 0 ? "2026-12-16" : null,
        observations: s % 9 === 0 ? "Salle changée au dernier moment." : "",
      }),
    ),
  ];
  const presences: Presence[] = seances
    .slice(1)
    .flatMap((seance, s) =>
      etudiants.map((e, i) => ({ seanceId: seance.id, etudiantId: e.id, statut: statuts[(i + s) % statuts.length]! })),
    );
  return coursTest({ etudiants, seances, presences });
}

const jeux: [string, () => DonneesCours][] = [
  ["a class of 41 with long names", () => classe(41)],
  ["the heavy year", () => coursCharge().donnees],
  ["a class of 7", () => classe(7)],
];

async function rendre(
  definition: ReturnType<typeof pdfVelmor>,
): Promise<{ mots: TextePdf[]; lignes: TextePdf[]; pages: number }> {
  const octets = await pdfEnOctets(definition);
  return { ...motsPdf(octets), lignes: lignesPdf(octets) };
}

describe("sign-in sheets read back", () => {
  it.each(jeux)(
    "%s: whole rows, the session named on every page, the zone with the last rows",
    async (_nom, donnees) => {
      const d = donnees();
      const { mots, lignes, pages } = await rendre(pdfEmargement(d, etablissementTest(), options));
      const numeros = verifierLignes(mots, pages, ["N°", "Étudiant", "Statut"]);
      const tenues = d.seancesTenues;
      const rang = new Map(d.seances.map((s, i) => [s.id, i + 1]));
      // Each page names its session; the pages of a session follow its title.
      const seances = seancesDesPages(lignes, pages);
      for (const { numero, date } of seances) {
        expect(date).toBe(formaterDateLongue(tenues.find((s) => rang.get(s.id) === numero)!.date));
      }
      const seanceDeLaPage = seances.map((s) => s.numero);
      expect([...new Set(seanceDeLaPage)]).toEqual(tenues.map((s) => rang.get(s.id)));
      // Every student once per session.
      for (const n of new Set(seanceDeLaPage)) {
        const lignesSeance = numeros.filter((_, p) => seanceDeLaPage[p] === n).flat();
        expect(lignesSeance).toEqual(d.etudiants.map((e) => e.numero));
      }
      expect(verifierSignature(mots, numeros, d.etudiants.at(-1)!.numero)).toBe(tenues.length);
    },
  );

  // Every class size around a page's end: the zone always keeps rows with it.
  it.each(Array.from({ length: 30 }, (_, i) => i + 18))("one session for %i students", async (effectif) => {
    const d = classe(effectif, 1);
    const { mots, pages } = await rendre(pdfEmargement(d, etablissementTest(), options));
    const numeros = verifierLignes(mots, pages, ["N°", "Étudiant", "Statut"]);
    expect(numeros.flat()).toEqual(d.etudiants.map((e) => e.numero));
    expect(verifierSignature(mots, numeros, d.etudiants.at(-1)!.numero)).toBe(1);
  });
});

describe("attendance grid read back", () => {
  it.each(jeux)(
    "%s: whole rows, each grid's head at the top of a page or ending there, the zone with the last rows",
    async (_nom, donnees) => {
      const d = donnees();
      const { mots, pages } = await rendre(pdfPresence(d, etablissementTest(), options));
      const numeros = verifierLignes(mots, pages, ["N°", "Étudiant", "Taux"], true);
      // The heads, in order, each with its row of day headings.
      const tetes = mots
        .filter((m) => m.texte === "N°")
        .map((t) => ({
          page: t.page,
          haut: t.haut,
          jours: mots
            .filter((m) => m.page === t.page && proche(m.haut, t.haut) && /^\d{1,2} \p{L}+\.?$/u.test(m.texte))
            .map((m) => m.texte),
        }));
      const grilles = [...new Set(tetes.map((t) => t.jours.join("|")))];
      // Headings on one line, every held session once.
      expect(grilles.flatMap((g) => g.split("|"))).toEqual(d.seancesTenues.map((s) => formaterDateCourte(s.date)));
      grilles.forEach((grille, g) => {
        const pagesGrille = tetes.filter((t) => t.jours.join("|") === grille).map((t) => t.page);
        const debut = tetes.find((t) => t.jours.join("|") === grille)!;
        // Rows of an earlier grid above it: then it ends on this page.
        const dessus = mots.filter(
          (m) => m.page === debut.page && m.haut < debut.haut - 2 && numeros[debut.page - 1]!.includes(m.texte),
        );
        if (g > 0 && dessus.length > 0) expect(pagesGrille, `grid ${g + 1}`).toEqual([debut.page]);
        // Every student once per grid.
        const lignesGrille = pagesGrille.flatMap((p) => {
          const suivante = tetes.find(
            (t) => t.page === p && t.haut > (p === debut.page ? debut.haut : 0) + 2 && t.jours.join("|") !== grille,
          );
          return mots
            .filter(
              (m) =>
                m.page === p &&
                numeros[p - 1]!.includes(m.texte) &&
                m.haut > (p === debut.page ? debut.haut : 0) &&
                (!suivante || m.haut < suivante.haut),
            )
            .filter((m) => Math.abs(m.gauche - mots.find((t) => t.page === p && t.texte === "N°")!.gauche) < 0.5)
            .map((m) => m.texte);
        });
        expect(lignesGrille, `grid ${g + 1}`).toEqual(d.etudiants.map((e) => e.numero));
      });
      expect(verifierSignature(mots, numeros, d.etudiants.at(-1)!.numero)).toBe(1);
    },
  );

  // Every day of the school year as a heading, in the real font: each
  // heading is one word on its head's line, and the grid keeps its width
  // (a heading too wide for its column would push the rate off its place).
  const mois = Array.from({ length: 12 }, (_, m) => new Date(Date.UTC(2025, 8 + m, 1)).toISOString().slice(0, 10));
  it.each(mois)("every day of the month of %s as a heading on one line", async (premier) => {
    const [a, m] = premier.split("-").map(Number);
    const jours = new Date(Date.UTC(a!, m!, 0)).getUTCDate();
    const tenues = Array.from({ length: jours }, (_, j) => seanceTest(`j${j}`, jour(premier, j)));
    const d = coursTest({ etudiants: [etudiantTest(1, "Alba", "Ana")], seances: tenues });
    const { mots } = await rendre(pdfPresence(d, null, { ...options, signature: false }));
    const tetes = mots.filter((m) => m.texte === "N°");
    const titres = tetes.flatMap((t) =>
      mots
        .filter(
          (m) =>
            m.page === t.page &&
            proche(m.haut, t.haut) &&
            m.texte !== "N°" &&
            m.texte !== "Étudiant" &&
            m.texte !== "Taux",
        )
        .map((m) => m.texte),
    );
    expect(titres).toEqual(tenues.map((s) => formaterDateCourte(s.date)));
    const taux = mots.filter((m) => m.texte === "Taux").map((m) => m.gauche);
    expect(taux.every((x) => Math.abs(x - taux[0]!) < 0.01)).toBe(true);
    expect(taux[0]).toBeCloseTo(841.89 - 36 - 4 - 34, 1);
  });

  it.each([
    ["1 sept.", "2025-09-01"],
    ["28 févr.", "2026-02-28"],
    ["31 déc.", "2025-12-31"],
    ["31 mars, the widest of the year", "2026-03-31"],
    ["30 sept.", "2025-09-30"],
    ["a stored text that is not a date", "16/12/2026"],
  ])('a full grid of sessions headed "%s": each heading on one line', async (_cas, date) => {
    const tenues = Array.from({ length: seancesParGrille }, (_, j) => seanceTest(`j${j}`, date));
    const { mots } = await rendre(pdfPresence(coursTest({ seances: tenues }), null, { ...options, signature: false }));
    expect(mots.filter((m) => m.texte === formaterDateCourte(date))).toHaveLength(seancesParGrille);
    const taux = mots.filter((m) => m.texte === "Taux").map((m) => m.gauche);
    expect(taux.every((x) => Math.abs(x - (841.89 - 36 - 4 - 34)) < 0.1)).toBe(true);
  });
});

describe("class log read back", () => {
  const dateOuHoraire = /^(\d{1,2} \p{L}+\.?|\d\d:\d\d–\d\d:\d\d|16\/12\/2026)$/u;

  it.each(jeux)("%s: whole rows, dates and times on one line, the zone with the last rows", async (_nom, donnees) => {
    const d = donnees();
    const { mots, pages } = await rendre(pdfVelmor(d, etablissementTest(), options));
    const numeros = verifierLignes(mots, pages, ["N°", "Date", "Horaire"]);
    const rang = new Map(d.seances.map((s, i) => [s.id, String(i + 1)]));
    expect(numeros.flat()).toEqual(d.seancesTenues.map((s) => rang.get(s.id)));
    for (let page = 1; page <= pages; page++) {
      const x = (libelle: string) => mots.find((m) => m.page === page && m.texte === libelle)?.gauche;
      const cellules = mots.filter(
        (m) =>
          m.page === page &&
          [x("Date"), x("Horaire")].includes(m.gauche) &&
          m.texte !== "Date" &&
          m.texte !== "Horaire",
      );
      for (const c of cellules) expect(c.texte, `page ${page}`).toMatch(dateOuHoraire);
    }
    expect(verifierSignature(mots, numeros, rang.get(d.seancesTenues.at(-1)!.id)!)).toBe(1);
  });

  it.each(Array.from({ length: 30 }, (_, i) => i + 1))("%i sessions: the zone keeps rows with it", async (n) => {
    const d = classe(2, n);
    const { mots, pages } = await rendre(pdfVelmor(d, null, options));
    const numeros = verifierLignes(mots, pages, ["N°", "Date", "Horaire"]);
    expect(numeros.flat()).toHaveLength(n);
    expect(verifierSignature(mots, numeros, String(n + 1))).toBe(1);
  });

  it("a stored date that is not a day and a deadline stay on one line", async () => {
    const seance = seanceTest("a", "16/12/2026", {
      travailDonne: "Relire tout le chapitre et faire les exercices",
      echeance: "2026-12-16",
    });
    const { mots } = await rendre(pdfVelmor(coursTest({ seances: [seance] }), null, options));
    expect(mots.filter((m) => m.texte === "16/12/2026")).toHaveLength(1);
    expect(mots.filter((m) => m.texte === "16 déc.)" || m.texte === "16 déc.")).toHaveLength(1);
  });

  // The renderer drops an unbreakable row taller than a page: such a row
  // breaks instead, every line of it printed.
  it("a session longer than a page is printed whole", async () => {
    const contenu = Array.from({ length: 90 }, (_, i) => `Ligne ${i + 1} du déroulé de la séance`).join("\n");
    const seances = [
      seanceTest("a", "2025-10-06"),
      seanceTest("b", "2025-10-07", { contenu }),
      seanceTest("c", "2025-10-08"),
    ];
    const { mots, lignes, pages } = await rendre(pdfVelmor(coursTest({ seances }), null, options));
    const textes = lignes.map((l) => l.texte);
    for (let i = 1; i <= 90; i++)
      expect(
        textes.some((t) => t.includes(`Ligne ${i} du déroulé`)),
        `line ${i}`,
      ).toBe(true);
    const numeros = verifierLignes(mots, pages, ["N°", "Date", "Horaire"]);
    expect(numeros.flat()).toEqual(["1", "2", "3"]);
    expect(verifierSignature(mots, numeros, "3")).toBe(1);
  });
});
