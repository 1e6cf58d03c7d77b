// @vitest-environment jsdom
import { cleanup, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { baseMigree, classeDeTest, etudiantsDeTest, seanceDeTest } from "../test/donnees/baseDeTest";
import type { LigneAppel } from "../donnees/depots/DepotPresences";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficher, bloc, bouton, coursAvecClasse, lieu } from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const lignes = () =>
  Array.from(document.querySelectorAll("tbody tr")).map((tr) => [
    ...Array.from(tr.querySelectorAll("td")).map((td) => td.textContent),
    (tr.querySelector(".jauge > i") as HTMLElement).style.width,
  ]);

async function ouvrir(depots: Parameters<typeof afficher>[0], coursId: number) {
  const utilisateur = await afficher(depots, `/cours/${coursId}/etudiants`);
  await screen.findByRole("tablist");
  return utilisateur;
}

describe("OngletEtudiants", () => {
  it("one row per participant: counts, attendance rate, points, bonus and risk", async () => {
    const { depots } = await baseMigree(pilote);
    const p = await coursAvecClasse(depots, ["Ana", "Ben", "Cyr", "Dan", "Eve", "Fay"]);
    const [ana, ben, cyr, dan, eve, fay] = p.etudiants as [number, number, number, number, number, number];
    const [zoe] = await etudiantsDeTest(depots, await classeDeTest(depots, p.etablissement, "L3 Math"), ["Zoe"]);
    await depots.cours.inscrire(p.cours, zoe!);
    for (let i = 0; i < 8; i++) {
      const seance = await seanceDeTest(depots, p.cours, { date: `2025-10-0${i + 1}` }, "complete");
      const appel: LigneAppel[] = [
        { etudiantId: ben, statut: i < 7 ? "present" : "absent" },
        { etudiantId: cyr, statut: "justifie" },
        { etudiantId: dan, statut: "absent" },
        { etudiantId: eve, statut: "present" },
        { etudiantId: fay, statut: "present" },
      ];
      const statutAna: StatutPresence | null = i < 5 ? "present" : i === 5 ? "retard" : null;
      if (statutAna) appel.push({ etudiantId: ana, statut: statutAna });
      await depots.presences.enregistrerAppel(seance, appel);
    }
    const evenement = { coursId: p.cours, seanceId: null, motif: "", date: "2025-10-09" };
    await depots.evenements.creer({ ...evenement, etudiantId: ben, valeur: -0.5 });
    await depots.evenements.creer({ ...evenement, etudiantId: dan, valeur: 0.25 });
    await depots.etudiants.changerStatut(eve, "abandon");
    await depots.cours.desinscrire(p.cours, fay);

    const utilisateur = await ouvrir(depots, p.cours);

    const tableau = bloc("Étudiants \u00b7 L2 Info \u00b7 5 inscrits");
    expect(Array.from(tableau.querySelectorAll("th")).map((th) => [th.textContent, th.className])).toEqual([
      ["N°", "n"],
      ["Étudiant", ""],
      ["Présences", "n"],
      ["Retards", "n"],
      ["Absences", "n"],
      ["Justifiées", "n"],
      ["Assiduité", ""],
      ["Points prés.", "n"],
      ["Bonus", "n"],
    ]);
    expect(lignes()).toEqual([
      ["01", "P-Ana Ana", "5", "1", "0", "0", "92%", "+4,50", "\u2014", `${(5.5 / 6) * 100}%`],
      ["02", "P-Ben Ben", "7", "0", "1", "0", "88%", "+4,50", "\u22120,50", "87.5%"],
      ["03", "P-Cyr Cyr", "0", "0", "0", "8", "\u2014", "\u2014", "\u2014", "0%"],
      ["04", "P-Dan DanÀ risque", "0", "0", "8", "0", "0%", "+0,00", "+0,25", "0%"],
      ["01", "P-Zoe Zoe", "0", "0", "0", "0", "\u2014", "\u2014", "\u2014", "0%"],
    ]);
    const couleursBonus = Array.from(document.querySelectorAll("tbody tr td:last-child")).map(
      (td) => (td as HTMLElement).style.color,
    );
    expect(couleursBonus).toEqual(["var(--encre3)", "var(--rouge)", "var(--encre3)", "var(--vert)", "var(--encre3)"]);
    const risque = document.querySelector("tbody tr:nth-child(4) td:nth-child(2) .lab") as HTMLElement;
    expect([risque.textContent, risque.style.color]).toEqual(["À risque", "var(--rouge)"]);
    expect(document.querySelectorAll("tbody .lab")).toHaveLength(1);

    await utilisateur.click(screen.getAllByRole("row")[2]!);
    expect(lieu()).toBe(`/cours/${p.cours}/etudiant/${ben}`);
  });

  it('the title says "inscrits" even for one; "Gérer les inscrits" leads to the enrolled students screen', async () => {
    const { depots } = await baseMigree(pilote);
    const p = await coursAvecClasse(depots, ["Ana"]);
    const utilisateur = await ouvrir(depots, p.cours);
    expect(bloc("Étudiants \u00b7 L2 Info \u00b7 1 inscrits")).toBeTruthy();
    expect(bouton("Feuille de présence").className).toBe("b sec xs");
    await utilisateur.click(bouton("Gérer les inscrits"));
    expect(lieu()).toBe(`/cours/${p.cours}/inscrits`);
  });

  it("without participants: the empty state and its two ways out", async () => {
    const { depots } = await baseMigree(pilote);
    const p = await coursAvecClasse(depots, ["Ana"]);
    await depots.cours.remplacerInscriptions(p.cours, []);
    const utilisateur = await ouvrir(depots, p.cours);
    expect(screen.getByRole("heading", { level: 3 }).textContent).toBe("Aucun étudiant inscrit à ce cours");
    expect(document.querySelector(".vide p.note")!.textContent).toBe(
      "Ajoutez les étudiants à la classe par collage de liste, ou vérifiez les inscrits du cours.",
    );
    expect(document.querySelector("table")).toBeNull();
    await utilisateur.click(bouton("Ouvrir la classe"));
    expect(lieu()).toBe(`/classes/${p.classe}/etudiants`);
  });
});

describe("OngletEtudiants and the export", () => {
  it('"Feuille de présence" opens the export dialog on the attendance grid', async () => {
    const { depots } = await baseMigree(pilote);
    const p = await coursAvecClasse(depots, ["Ana"]);
    const utilisateur = await ouvrir(depots, p.cours);
    await utilisateur.click(bouton("Feuille de présence"));
    const dialogue = within(await screen.findByRole("dialog", { name: "Exporter" }));
    expect(dialogue.getByRole("button", { name: "Feuille de présence", pressed: true })).toBeTruthy();
  });
});
