// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { OngletStatistiques, interpretationCorrelation } from "./OngletStatistiques";
import { afficherOnglet, appels, bloc, coursAvecEtudiants, evaluationDeTest } from "../test/notes/notesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

async function afficher(depots: Depots, cours: number) {
  afficherOnglet(depots, cours, (c) => <OngletStatistiques donnees={c.donnees} resultats={c.resultats} />);
  await screen.findByText("Distribution du CC final");
}

const avis = (titre: string) => bloc(titre).querySelector(".avis")?.textContent ?? null;
const ligneFin = (titre: string) => bloc(titre).querySelector(".corps p.fin")!.textContent;
const attributs = (e: Element, noms: readonly string[]) => noms.map((n) => e.getAttribute(n));

describe("OngletStatistiques, without data", () => {
  it("without marks or sessions: the four notices", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    await afficher(depots, cours);
    expect(Array.from(document.querySelectorAll("section.bloc > header .lab")).map((l) => l.textContent)).toEqual([
      "Distribution du CC final",
      "Présence et résultats",
      "Assiduité au fil du semestre",
      "Répartition des statuts",
    ]);
    expect(avis("Distribution du CC final")).toBe(
      "Aucune note saisie — l'histogramme apparaîtra avec la première évaluation.",
    );
    expect(bloc("Distribution du CC final").querySelector(".avis")!.className).toBe("avis");
    expect(avis("Présence et résultats")).toBe(
      "Il faut au moins un étudiant noté et pointé pour croiser présence et résultats.",
    );
    expect(avis("Assiduité au fil du semestre")).toBe(
      "Aucune séance tenue — la courbe se dessinera au premier appel validé.",
    );
    expect(avis("Répartition des statuts")).toBe("Aucun appel enregistré pour l'instant.");
    expect(document.querySelector("svg")).toBeNull();
  });

  it("a roll call taken but nobody with a mark: the histogram and the scatter plot stay notices", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    await evaluationDeTest(depots, cours, "DS1");
    await appels(depots, cours, [[[etudiants[0]!, "present"]]]);
    await afficher(depots, cours);
    expect(avis("Distribution du CC final")).not.toBeNull();
    expect(avis("Présence et résultats")).not.toBeNull();
    expect(screen.getAllByRole("img").map((s) => s.getAttribute("aria-label"))).toEqual([
      "Taux de présence sur 1 séances tenues",
    ]);
  });
});

describe("OngletStatistiques, the charts", () => {
  it("the histogram: ten bins out of 20, a 20 in 18–20, the counts and the line of figures", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana", "Ben", "Cyr", "Dan"]);
    const ds = await evaluationDeTest(depots, cours, "DS1");
    const [ana, ben, cyr] = etudiants as [number, number, number];
    await depots.notes.enregistrer(ds, ana, 20);
    await depots.notes.enregistrer(ds, ben, 19);
    await depots.notes.enregistrer(ds, cyr, 7);
    await afficher(depots, cours);
    const svg = screen.getByRole("img", { name: "Histogramme du CC final, 10 classes de 0 à 20" });
    expect(attributs(svg, ["viewBox", "font-family"])).toEqual(["0 0 440 170", "var(--police-chiffres)"]);
    expect(attributs(svg.querySelector("line")!, ["x1", "y1", "x2", "y2", "stroke"])).toEqual([
      "0",
      "148",
      "440",
      "148",
      "var(--trait)",
    ]);
    const barres = Array.from(svg.querySelectorAll("rect"));
    expect(barres).toHaveLength(10);
    expect(attributs(barres[9]!, ["x", "y", "width", "height", "rx", "fill"])).toEqual([
      "402.16",
      "18",
      "31.68",
      "130",
      "2",
      "var(--encre)",
    ]);
    expect(attributs(barres[3]!, ["y", "height", "fill"])).toEqual(["83", "65", "var(--encre)"]);
    expect(attributs(barres[0]!, ["height", "fill"])).toEqual(["0", "var(--creux)"]);
    const textes = Array.from(svg.querySelectorAll("text")).map((t) => t.textContent);
    expect(textes.filter((t) => t!.includes("–"))).toEqual([
      "0–2",
      "2–4",
      "4–6",
      "6–8",
      "8–10",
      "10–12",
      "12–14",
      "14–16",
      "16–18",
      "18–20",
    ]);
    expect(textes.filter((t) => !t!.includes("–"))).toEqual(["1", "2"]);
    expect(ligneFin("Distribution du CC final")).toBe("n = 3 · moyenne 15,33 · médiane 19,00 · sur 20");
  });

  it("scale of 10: five bins", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"], { parametres: { bareme: 10 } });
    await depots.notes.enregistrer(await evaluationDeTest(depots, cours, "DS1"), etudiants[0]!, 12);
    await afficher(depots, cours);
    expect(
      screen.getByRole("img", { name: "Histogramme du CC final, 5 classes de 0 à 10" }).querySelectorAll("rect"),
    ).toHaveLength(5);
    expect(ligneFin("Distribution du CC final")).toBe("n = 1 · moyenne 6,00 · médiane 6,00 · sur 10");
  });

  it("two students with a mark and checked in: two discs, no correlation, the one at risk in red", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana", "Ben"]);
    const [ana, ben] = etudiants as [number, number];
    const ds = await evaluationDeTest(depots, cours, "DS1");
    await depots.notes.enregistrer(ds, ana, 16);
    await depots.notes.enregistrer(ds, ben, 9.5);
    await appels(depots, cours, [
      [
        [ana, "present"],
        [ben, "absent"],
      ],
      [
        [ana, "present"],
        [ben, "present"],
      ],
    ]);
    await afficher(depots, cours);
    const svg = screen.getByRole("img", {
      name: "Nuage de points : taux de présence en abscisse, moyenne des évaluations en ordonnée",
    });
    expect(svg.getAttribute("viewBox")).toBe("0 0 440 200");
    const disques = Array.from(svg.querySelectorAll("circle"));
    expect(disques.map((d) => attributs(d, ["cx", "cy", "r", "fill", "fill-opacity"]))).toEqual([
      ["432", String(178 - (16 / 20) * 166), "4.5", "var(--encre)", "0.85"],
      ["231", "99.15", "4.5", "var(--rouge)", "0.85"],
    ]);
    expect(disques.map((d) => d.querySelector("title")!.textContent)).toEqual([
      "P-Ana Ana — présence 100 %, moyenne 16,00",
      "P-Ben Ben — présence 50 %, moyenne 9,50",
    ]);
    expect(
      Array.from(svg.querySelectorAll("text")).map((t) => [t.textContent, t.getAttribute("x"), t.getAttribute("y")]),
    ).toEqual([
      ["0 %", "30", "192"],
      ["50 %", "231", "192"],
      ["100 %", "425.5", "192"],
      ["0", "25", "181"],
      ["10", "25", "98"],
      ["20", "25", "15"],
    ]);
    expect(ligneFin("Présence et résultats")).toBe(
      "Pas assez de données pour une corrélation (moins de 3 étudiants notés et pointés, ou présence uniforme). Les points rouges sont les étudiants à risque.",
    );
  });

  it("a mean above the scale after the scale was lowered: on the top edge, titled with its true value", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    const ds = await evaluationDeTest(depots, cours, "DS1");
    await depots.notes.enregistrer(ds, etudiants[0]!, 18);
    await depots.evaluations.mettreAJour(ds, { libelle: "DS1", type: "DS", coefficient: 1, bareme: 10 });
    await appels(depots, cours, [[[etudiants[0]!, "present"]]]);
    await afficher(depots, cours);
    const disque = screen
      .getByRole("img", { name: "Nuage de points : taux de présence en abscisse, moyenne des évaluations en ordonnée" })
      .querySelector("circle")!;
    expect(attributs(disque, ["cx", "cy"])).toEqual(["432", "12"]);
    expect(disque.querySelector("title")!.textContent).toBe("P-Ana Ana — présence 100 %, moyenne 36,00");
  });

  it.each<[string, [StatutPresence, StatutPresence][], number[], string]>([
    [
      "tied to the marks",
      [
        ["present", "present"],
        ["present", "absent"],
        ["absent", "absent"],
      ],
      [18, 12, 4],
      "Corrélation présence × moyenne : r = 1,00 — les présents réussissent nettement mieux. Les points rouges sont les étudiants à risque.",
    ],
    [
      "tied inversely to the marks",
      [
        ["present", "present"],
        ["present", "absent"],
        ["absent", "absent"],
      ],
      [6, 14, 9],
      "Corrélation présence × moyenne : r = -0,37 — relation inversée, à regarder de près. Les points rouges sont les étudiants à risque.",
    ],
    [
      "uniform",
      [
        ["present", "absent"],
        ["present", "absent"],
        ["present", "absent"],
      ],
      [4, 12, 18],
      "Pas assez de données pour une corrélation (moins de 3 étudiants notés et pointés, ou présence uniforme). Les points rouges sont les étudiants à risque.",
    ],
  ])("three students, attendance %s", async (_, statuts, notes, attendu) => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana", "Ben", "Cyr"]);
    const ds = await evaluationDeTest(depots, cours, "DS1");
    for (const [i, id] of etudiants.entries()) await depots.notes.enregistrer(ds, id, notes[i]!);
    await appels(
      depots,
      cours,
      [0, 1].map((k) => etudiants.map((id, i) => [id, statuts[i]![k]!] as [number, StatutPresence])),
    );
    await afficher(depots, cours);
    expect(ligneFin("Présence et résultats")).toBe(attendu);
  });

  it('the curve: a session with no attendance counted breaks the line and shows "—" on the baseline', async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana", "Ben"]);
    const [ana, ben] = etudiants as [number, number];
    await appels(depots, cours, [
      [
        [ana, "present"],
        [ben, "retard"],
      ],
      [
        [ana, "present"],
        [ben, "absent"],
      ],
      [
        [ana, "justifie"],
        [ben, "justifie"],
      ],
      [
        [ana, "present"],
        [ben, "present"],
      ],
      [
        [ana, "absent"],
        [ben, "absent"],
      ],
    ]);
    await seanceDeTest(depots, cours, { date: "2025-12-01" }, "prevue");
    await afficher(depots, cours);
    const svg = screen.getByRole("img", { name: "Taux de présence sur 5 séances tenues" });
    expect(
      Array.from(svg.querySelectorAll("polyline")).map((p) =>
        attributs(p, ["points", "fill", "stroke", "stroke-width"]),
      ),
    ).toEqual([
      ["10,53.5 115,85", "none", "var(--encre)", "1.5"],
      ["325,22 430,148", "none", "var(--encre)", "1.5"],
    ]);
    const creux = svg.querySelector("circle[fill='var(--feuille)']")!;
    expect(attributs(creux, ["cx", "cy", "r", "stroke", "stroke-width"])).toEqual([
      "220",
      "148",
      "4",
      "var(--encre3)",
      "1.5",
    ]);
    expect(Array.from(svg.querySelectorAll("text")).map((t) => t.textContent)).toEqual([
      "75",
      "50",
      "—",
      "100",
      "0",
      "1",
      "2",
      "3",
      "4",
      "5",
    ]);
    expect(ligneFin("Assiduité au fil du semestre")).toBe(
      "Taux de présence crédité par séance tenue (retard = 0,50 séance, justifiés neutralisés). « — » : séance sans présence comptabilisée.",
    );
  });

  it("a single session: in the middle, without a line; excused absences counted: the sentence without neutralisation", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"], {
      parametres: { justifieNeutralise: false, retardCredit: 0.75 },
    });
    await appels(depots, cours, [[[etudiants[0]!, "justifie"]]]);
    await afficher(depots, cours);
    const svg = screen.getByRole("img", { name: "Taux de présence sur 1 séances tenues" });
    expect(svg.querySelector("polyline")).toBeNull();
    expect(attributs(svg.querySelector("circle")!, ["cx", "cy"])).toEqual(["220", "148"]);
    expect(ligneFin("Assiduité au fil du semestre")).toBe(
      "Taux de présence crédité par séance tenue (retard = 0,75 séance). « — » : séance sans présence comptabilisée.",
    );
  });

  it("the breakdown: 40 attendance marks, 35 of them present, including those of a student who left", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana", "Ben", "Cyr", "Dan"]);
    const autres: StatutPresence[] = ["absent", "absent", "retard", "justifie", "absent"];
    await appels(
      depots,
      cours,
      Array.from({ length: 10 }, (_, k) =>
        etudiants.map((id, i) => [id, k * 4 + i < 5 ? autres[k * 4 + i]! : "present"] as [number, StatutPresence]),
      ),
    );
    await depots.etudiants.changerStatut(etudiants[3]!, "abandon");
    await afficher(depots, cours);
    const lignes = Array.from(bloc("Répartition des statuts").querySelectorAll(".corps > div > div"));
    expect(lignes.map((l) => [l.children[0]!.textContent, l.children[2]!.textContent])).toEqual([
      ["Présent", "35 · 87,5 %"],
      ["Absent", "3 · 7,5 %"],
      ["Retard", "1 · 2,5 %"],
      ["Justifié", "1 · 2,5 %"],
    ]);
    const jauges = lignes.map((l) => l.querySelector<HTMLElement>(".jauge > i")!.style);
    expect(jauges.map((s) => [s.width, s.background])).toEqual([
      ["87.5%", "var(--vert)"],
      ["7.5%", "var(--rouge)"],
      ["2.5%", "var(--ambre)"],
      ["2.5%", "var(--bleu)"],
    ]);
    expect(lignes[0]!.querySelector(".jauge")!.getAttribute("aria-hidden")).toBe("true");
    expect(ligneFin("Répartition des statuts")).toBe("40 pointages sur l'ensemble des appels du cours.");
  });

  it("a single attendance mark: in the singular", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    await appels(depots, cours, [[[etudiants[0]!, "retard"]]]);
    await afficher(depots, cours);
    expect(ligneFin("Répartition des statuts")).toBe("1 pointage sur l'ensemble des appels du cours.");
  });
});

describe("interpretationCorrelation", () => {
  it.each<[number, string]>([
    [0.51, "— les présents réussissent nettement mieux."],
    [0.5, "— lien faible sur ce cours."],
    [0, "— lien faible sur ce cours."],
    [-0.3, "— lien faible sur ce cours."],
    [-0.31, "— relation inversée, à regarder de près."],
  ])("r = %s", (r, attendu) => {
    expect(interpretationCorrelation(r)).toBe(attendu);
  });
});
