// Rows taller than a page in every document that flows a table over pages,
// rendered by the real PDF library and read back by pdftotext: the long
// text printed whole and in order, the rows after it, the head on every
// page, both signature zones on the last page; and the signature zone as
// wide as the page under a narrow table.
import type { TDocumentDefinitions } from "pdfmake/interfaces";
import { calculerResultats } from "@velmor/core/calculerResultats";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Evenement } from "@velmor/core/modeles";
import { describe, expect, it } from "vitest";
import { coursTest, etablissementTest, etudiantTest, evenementTest, seanceTest } from "../test/documents/coursDeTest";
import { motsLus, pagesLues } from "../test/documents/pdftotextDeTest";
import { pdfEmargement } from "./pdfEmargement";
import { pdfEnOctets } from "./pdfEnOctets";
import { pdfJustificatifs } from "./pdfJustificatifs";
import { pdfPresence } from "./pdfPresence";
import { pdfVelmor } from "./pdfVelmor";
import { optionsExportDefaut, pagePaysage } from "./piecesDocument";

const options = { ...optionsExportDefaut };

// Words `prefixe1 prefixe2 …` up to `longueur` characters, a line break now
// and then, and words of every length so that lines end anywhere.
function texteLong(prefixe: string, longueur: number): { texte: string; mots: string[] } {
  const mots: string[] = [];
  let texte = "";
  for (let i = 1; texte.length < longueur; i++) {
    const mot = `${prefixe}${i}`;
    mots.push(mot);
    const bourrage = ["", " de", " la séance", " exercices d'application"][i % 4]!;
    texte += `${mot}${bourrage}${i % 37 === 0 ? "\n" : " "}`;
  }
  return { texte: texte.trimEnd(), mots };
}

// A paste without a single space: `z1z2z3…`.
function texteSansCoupure(longueur: number): string {
  let texte = "";
  for (let i = 1; texte.length < longueur; i++) texte += `z${i}`;
  return texte;
}

const contenu = texteLong("c", 5000);
const collage = texteSansCoupure(12000);
const motif = texteLong("m", 12000);
const nom = texteLong("n", 5000);
const travail = texteLong("t", 12000);

const ana = etudiantTest(11, "Alba", "Ana", "M-11");
const ben = etudiantTest(12, "Bosc", "Ben");
const trois = (dernier: string) => [
  seanceTest("s1", "2025-10-06", { contenu: "Adressage IP" }),
  seanceTest("s2", "2025-10-08", { contenu: "Routage statique" }),
  seanceTest("s3", "2025-10-09", { contenu: dernier }),
];
const presents = (ids: number[]) =>
  ["s1", "s2", "s3"].flatMap((s) => ids.map((etudiantId) => ({ seanceId: s, etudiantId, statut: "present" as const })));

function justificatifs(d: DonneesCours): TDocumentDefinitions {
  return pdfJustificatifs(d, calculerResultats(d), etablissementTest(), options, [11]);
}

// Ana's justification with these bonus and malus entries.
const avecEntrees = (evenements: Evenement[]) =>
  justificatifs(
    coursTest({ etudiants: [ana], seances: trois("Routage dynamique"), presences: presents([11]), evenements }),
  );

interface Cas {
  definition: () => TDocumentDefinitions;
  // The long text's words, in order; or, for a text without a break point,
  // cut anywhere, its characters read down the column under this head.
  mots: string[];
  sansCoupure?: string;
  // On every page after the first (the head, the page's name), and on the
  // last one (the rows after the long text).
  suite: string[];
  derniere: string[];
  // Signature zones in the file (one a record), the last on the last page.
  zones?: number;
}

const cas: [string, Cas][] = [
  [
    "the class log, a last session of 5 000 characters",
    {
      definition: () => pdfVelmor(coursTest({ seances: trois(contenu.texte) }), etablissementTest(), options),
      mots: contenu.mots,
      suite: ["Contenu traité"],
      derniere: [contenu.mots.at(-1)!, "3 séances tenues"],
    },
  ],
  [
    "the class log, work given of 12 000 characters before the last session",
    {
      definition: () => {
        const seances = trois("Routage dynamique");
        seances[1] = { ...seances[1]!, travailDonne: travail.texte, echeance: "2025-10-20" };
        return pdfVelmor(coursTest({ seances }), etablissementTest(), options);
      },
      mots: travail.mots,
      suite: ["Travail donné"],
      derniere: ["Routage dynamique", "3 séances tenues"],
    },
  ],
  [
    "a justification, a last session of 5 000 characters",
    {
      definition: () =>
        justificatifs(coursTest({ etudiants: [ana], seances: trois(contenu.texte), presences: presents([11]) })),
      mots: contenu.mots,
      suite: ["Ana Alba — n° 11 · matricule M-11 · Réseaux", "Relevé de présence"],
      derniere: [contenu.mots.at(-1)!],
    },
  ],
  [
    "a justification, a bonus motif of 12 000 characters before the last entry",
    {
      definition: () =>
        avecEntrees([
          evenementTest(1, 11, 0.5, "2025-10-08", motif.texte),
          evenementTest(2, 11, -0.25, "2025-10-09", "Dernière entrée du relevé"),
        ]),
      mots: motif.mots,
      suite: ["Ana Alba — n° 11 · matricule M-11 · Réseaux", "Bonus et malus consignés"],
      derniere: ["Dernière entrée du relevé"],
    },
  ],
  [
    "a justification, a bonus motif of 12 000 characters without a break point",
    {
      definition: () => avecEntrees([evenementTest(1, 11, 0.5, "2025-10-08", collage)]),
      mots: [collage],
      sansCoupure: "Motif",
      suite: ["Ana Alba — n° 11 · matricule M-11 · Réseaux", "Bonus et malus consignés"],
      derniere: [],
    },
  ],
  [
    "the sign-in sheet, a last student's name of 5 000 characters",
    {
      definition: () =>
        pdfEmargement(
          coursTest({
            etudiants: [ana, etudiantTest(12, nom.texte, "Ben")],
            seances: trois("Routage"),
            presences: presents([11, 12]),
          }),
          etablissementTest(),
          options,
        ),
      // Whole on each session's sheet.
      mots: [...nom.mots, ...nom.mots, ...nom.mots],
      suite: ["Séance", "Signature"],
      derniere: [nom.mots.at(-1)!, "Ben"],
      zones: 3,
    },
  ],
  [
    "the attendance grid, a name of 5 000 characters before the last student",
    {
      definition: () =>
        pdfPresence(
          coursTest({
            etudiants: [ana, etudiantTest(12, nom.texte, "Ben"), etudiantTest(13, "Chu", "Cléo")],
            seances: trois("Routage"),
            presences: presents([11, 12, 13]),
          }),
          etablissementTest(),
          options,
        ),
      mots: nom.mots,
      suite: ["Taux"],
      derniere: ["Chu Cléo"],
    },
  ],
];

describe("a row taller than a page", () => {
  it.each(cas)("%s: printed whole, with the rows after it and both signature zones", async (_cas, c) => {
    const octets = await pdfEnOctets(c.definition());
    const pages = pagesLues(octets);
    expect(pages.length).toBeGreaterThan(1);
    const tous = motsLus(octets);
    const tete = tous.find((m) => m.texte === c.sansCoupure);
    const forme = new RegExp(`^${c.mots[0]![0]}\\d+$`);
    const lus = tous
      .filter((m) => (tete ? Math.abs(m.gauche - tete.gauche) < 1 && m.texte !== tete.texte : forme.test(m.texte)))
      .sort((a, b) => a.page - b.page || a.haut - b.haut || a.gauche - b.gauche)
      .map((m) => m.texte);
    if (tete) expect(lus.join("")).toBe(c.mots[0]);
    else expect(lus).toEqual(c.mots);
    pages.slice(1).forEach((page, i) => {
      for (const texte of c.suite) expect(page, `page ${i + 2}`).toContain(texte);
    });
    const derniere = pages.at(-1)!.replace(/\s+/g, " ");
    for (const texte of [...c.derniere, "L'enseignant", "Pour l'établissement"]) expect(derniere).toContain(texte);
    expect(derniere.match(/Date et signature :/g)).toHaveLength(2);
    expect(pages.join("\n").match(/L'enseignant/g)).toHaveLength(c.zones ?? 1);
  });
});

describe("the signature zone under a narrow table", () => {
  it("spans the page's width on the attendance grid of a course with no sessions", async () => {
    const d = coursTest({ etudiants: [ana, ben] });
    const octets = await pdfEnOctets(pdfPresence(d, etablissementTest(), options));
    const mots = motsLus(octets);
    const mot = (texte: string) => mots.find((m) => m.texte === texte)!;
    const [pour, etablissement] = [mot("Pour"), mot("l'établissement")];
    // On one line, in the right half of the page.
    expect(etablissement.haut).toBeCloseTo(pour.haut, 1);
    const milieu = 36 + pagePaysage.largeur / 2;
    expect(pour.gauche).toBeGreaterThan(milieu);
    expect(pour.gauche).toBeLessThan(milieu + 20);
    // The two boxes' texts each start at the same place in their half.
    expect(Math.abs(pour.gauche - milieu - (mot("L'enseignant").gauche - 36))).toBeLessThan(1.5);
    // The legend on one line too.
    const legende = mots.filter((m) => m.texte === "présent" || m.texte === "enregistré");
    expect(legende.map((m) => Math.round(m.haut))).toEqual([
      Math.round(legende[0]!.haut),
      Math.round(legende[0]!.haut),
    ]);
  });
});
