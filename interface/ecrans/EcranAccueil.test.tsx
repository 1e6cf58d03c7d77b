// @vitest-environment jsdom
import { cleanup, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, classeDeTest, etablissementDeTest, seanceDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import {
  afficherAccueil,
  bloc,
  classeAvecEtudiants,
  creerCours,
  jourUtc,
  lieu,
} from "../test/ecrans/EcranAccueilDeTest";

const pilote = utiliserPilote();
const resume = () => document.querySelector("h1 + p.note")!.textContent;

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

describe("EcranAccueil without courses", () => {
  it("the title and the empty state leading to the assistant, even with establishments and classes", async () => {
    const { depots } = await baseMigree(pilote);
    await classeDeTest(depots, await etablissementDeTest(depots));
    const utilisateur = await afficherAccueil(depots);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Mes enseignements");
    expect(screen.getByRole("heading", { level: 3 }).textContent).toBe("Créez votre premier cours");
    expect(document.querySelector("div.vide p.note")!.textContent).toBe(
      "L'assistant de rentrée met en place l'établissement, la classe, les étudiants et le cours en quatre étapes.",
    );
    expect(document.querySelector("table")).toBeNull();
    expect(document.querySelector(".trio")).toBeNull();
    await utilisateur.click(screen.getByRole("button", { name: "Lancer l'assistant de rentrée" }));
    expect(lieu()).toBe("/assistant");
  });
});

describe("EcranAccueil with courses", () => {
  it("the summary, a table per establishment in the store's order, the cells and the gauges", async () => {
    const { depots } = await baseMigree(pilote);
    const nord = await etablissementDeTest(depots, "IUT Nord");
    const sud = await etablissementDeTest(depots, "Lycée Sud");
    const est = await etablissementDeTest(depots, "École Est");
    const l2 = await classeAvecEtudiants(depots, nord, "L2 Info");
    const reseaux = await creerCours(depots, l2, "Réseaux", 30);
    await seanceDeTest(depots, reseaux, { heureDebut: "08:00", heureFin: "10:00" }, "brouillon");
    await seanceDeTest(depots, reseaux, { heureDebut: "10:00", heureFin: "11:30" }, "complete");
    await seanceDeTest(depots, reseaux, { date: jourUtc(30) }, "prevue");
    const algo = await creerCours(depots, l2, "Algo", 0);
    await seanceDeTest(depots, algo, { heureDebut: "14:00", heureFin: "16:00" }, "complete");
    const projet = await creerCours(depots, l2, "Projet", 1.5);
    await seanceDeTest(depots, projet, { heureDebut: "14:00", heureFin: "16:00" }, "brouillon");
    await depots.cours.archiver(await creerCours(depots, await classeDeTest(depots, sud, "Seconde"), "Ancien", 20));
    const web = await creerCours(depots, await classeDeTest(depots, est, "B1 Web"), "Web", 30, false);

    const utilisateur = await afficherAccueil(depots);

    expect(resume()).toBe("4 cours, 7 h 30 dispensées sur 61,5 h prévues.");
    expect(Array.from(document.querySelectorAll("h1 + p.note span.num")).map((s) => s.textContent)).toEqual([
      "4",
      "7 h 30",
      "61,5",
    ]);
    const tableaux = Array.from(document.querySelectorAll("section.bloc.plat"));
    expect(tableaux.map((b) => b.querySelector("header .lab")!.textContent)).toEqual([
      "IUT Nord \u00b7 Université",
      "École Est \u00b7 Université",
    ]);
    const entetes = Array.from(tableaux[0]!.querySelectorAll("th")).map((th) => [th.textContent, th.className]);
    expect(entetes).toEqual([
      ["Matière", ""],
      ["Classe", ""],
      ["Étudiants", "n"],
      ["Séances", "n"],
      ["Avancement", ""],
      ["Heures", "n"],
    ]);
    const lignes = Array.from(document.querySelectorAll("tbody tr")).map((tr) => {
      const cellules = Array.from(tr.querySelectorAll("td")).map((td) => td.textContent);
      const jauge = (tr.querySelector(".jauge > i") as HTMLElement).style.width;
      return [tr.className, ...cellules.slice(0, 4), jauge, cellules[5]];
    });
    expect(lignes).toEqual([
      ["ligne-active", "Algo", "L2 Info", "2", "1", "0%", "2/0 h"],
      ["ligne-active", "Projet", "L2 Info", "2", "1", "100%", "2/1,5 h"],
      ["ligne-active", "Réseaux", "L2 Info", "2", "2", `${(3.5 / 30) * 100}%`, "4/30 h"],
      ["ligne-active", "Web", "B1 Web", "\u2014", "\u2014", "0%", "0/30 h"],
    ]);

    await utilisateur.click(screen.getByText("Réseaux"));
    expect(lieu()).toBe(`/cours/${reseaux}`);
    await utilisateur.click(within(tableaux[1] as HTMLElement).getByRole("button", { name: "Gérer les classes" }));
    expect(lieu()).toBe("/classes");

    const aTraiter = within(bloc("À traiter"));
    const brouillons = aTraiter.getByRole("button", { name: "2 séances en brouillon" });
    expect(brouillons.className).toBe("b fant");
    expect(brouillons.querySelector(".bulle")!.className).toBe("bulle rouge");
    await utilisateur.click(brouillons);
    expect(lieu()).toBe(`/cours/${projet}`);
    await utilisateur.click(aTraiter.getByRole("button", { name: "1 cours sans étudiants" }));
    expect(lieu()).toBe(`/cours/${web}/inscrits`);
  });

  it("sums of hours are rounded before they are written", async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeAvecEtudiants(depots, await etablissementDeTest(depots), "L1");
    for (const matiere of ["Anglais", "Biologie", "Chimie"]) await creerCours(depots, classe, matiere, 22.4);
    await afficherAccueil(depots);
    expect(resume()).toBe("3 cours, 0 h dispensées sur 67,2 h prévues.");
  });

  it.each([
    [0, "0 séance en brouillon", "bulle creux"],
    [1, "1 séance en brouillon", "bulle rouge"],
  ])("a draft count of %i: the counter, its text and where it leads", async (n, texte, bulle) => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeAvecEtudiants(depots, await etablissementDeTest(depots), "L1");
    const cours = await creerCours(depots, classe, "Anglais", 10);
    if (n > 0) await seanceDeTest(depots, cours, {}, "brouillon");
    const utilisateur = await afficherAccueil(depots);
    const aTraiter = within(bloc("À traiter"));
    const bouton = aTraiter.getByRole("button", { name: texte });
    expect(bouton.querySelector(".bulle")!.className).toBe(bulle);
    expect(aTraiter.getByRole("button", { name: "0 cours sans étudiants" }).querySelector(".bulle")!.className).toBe(
      "bulle creux",
    );
    await utilisateur.click(bouton);
    expect(lieu()).toBe(n > 0 ? `/cours/${cours}` : "/");
    await utilisateur.click(aTraiter.getByRole("button", { name: "0 cours sans étudiants" }));
    expect(lieu()).toBe("/classes");
  });

  it("the `velmor.db` panel and its two fixed texts", async () => {
    const { depots } = await baseMigree(pilote);
    await creerCours(depots, await classeDeTest(depots, await etablissementDeTest(depots)), "Anglais", 10);
    await afficherAccueil(depots);
    const panneau = bloc("velmor.db");
    expect(panneau.querySelector("p.note")!.textContent).toBe("Dossier de données de l'application");
    expect(panneau.querySelector("p.fin")!.textContent).toBe(
      "Sauvegarder = copier ce fichier. Les copies automatiques horodatées se règlent dans « Réglages et sauvegarde ».",
    );
  });
});
