// @vitest-environment jsdom
import { cleanup, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
} from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficherEcran, bloc, bouton, lieu } from "../test/ecrans/ecransDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const panneaux = () => Array.from(document.querySelectorAll<HTMLElement>(".duo > div:first-child > section.bloc.plat"));
const titres = () => panneaux().map((p) => p.querySelector("header .lab")!.textContent);
const cellules = (panneau: HTMLElement) =>
  Array.from(panneau.querySelectorAll("tbody tr")).map((tr) =>
    Array.from(tr.querySelectorAll("td")).map((td) => [td.className, td.textContent]),
  );

describe("EcranEtablissementsClasses", () => {
  it.each([
    ["Lancer l'assistant de rentrée", "/assistant"],
    ["Créer seulement l'établissement", "/etablissements/nouveau"],
  ])('without an establishment: the empty state, "%s" leads to %s', async (nom, chemin) => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/classes");
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Établissements et classes");
    expect(screen.getByRole("heading", { level: 3 }).textContent).toBe("Commencez par votre premier établissement");
    expect(document.querySelector("div.vide p.note")!.textContent).toBe(
      "L'assistant de rentrée enchaîne les quatre étapes : établissement, classe, étudiants, cours. Comptez trois minutes.",
    );
    expect(document.querySelector(".duo")).toBeNull();
    await utilisateur.click(bouton(nom));
    expect(lieu()).toBe(chemin);
  });

  it("establishments without classes or courses: a panel each, in the store's order", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots, "Zèbre");
    await etablissementDeTest(depots, "Ecole");
    await afficherEcran(depots, "/classes");
    expect(titres()).toEqual(["Ecole · Université", "Zèbre · Université"]);
    expect(panneaux().map((p) => p.querySelector(".corps > p.note")!.textContent)).toEqual([
      "Aucune classe pour cet établissement.",
      "Aucune classe pour cet établissement.",
    ]);
    expect(bloc("Cours du semestre").querySelector("p.note")!.textContent).toBe("Aucun cours pour l'instant.");
    expect(bloc("Listes d'étudiants").querySelector("p.note")!.textContent).toBe(
      "Une classe se saisit une fois. Elle sert à tous les cours que vous lui donnez, et se duplique d'un semestre à l'autre.",
    );
  });

  it.each([
    ["Nouvelle classe", (etab: number) => `/classes/nouvelle?etab=${etab}`],
    ["Modifier l'en-tête", (etab: number) => `/etablissements/${etab}`],
  ])('the "%s" button of a panel leads to its screen for that establishment', async (nom, chemin) => {
    const { depots } = await baseMigree(pilote);
    const etab = await etablissementDeTest(depots);
    const utilisateur = await afficherEcran(depots, "/classes");
    await utilisateur.click(within(panneaux()[0]!).getByRole("button", { name: nom }));
    expect(lieu()).toBe(chemin(etab));
  });

  it.each([
    ["Ajouter un établissement", "/etablissements/nouveau"],
    ["Assistant de rentrée", "/assistant"],
    ["Nouveau cours", "/cours/nouveau"],
  ])('"%s" leads to %s', async (nom, chemin) => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots);
    const utilisateur = await afficherEcran(depots, "/classes");
    await utilisateur.click(bouton(nom));
    expect(lieu()).toBe(chemin);
  });

  it("the classes, their active students and their courses not archived; the semester's courses count every enrolled student", async () => {
    const { depots } = await baseMigree(pilote);
    const nord = await etablissementDeTest(depots, "IUT Nord");
    await etablissementDeTest(depots, "Lycée Sud");
    const l2 = await classeDeTest(depots, nord, "L2 Info", "2025-2026");
    const b1 = await classeDeTest(depots, nord, "B1 Web", "2024-2025");
    const [, parti] = await etudiantsDeTest(depots, l2, ["Durand", "Martin", "Petit"]);
    await depots.etudiants.changerStatut(parti!, "abandon");
    await coursDeTest(depots, l2, "Réseaux", { inscrireTous: true });
    const algo = await coursDeTest(depots, l2, "Algo");
    await depots.cours.archiver(await coursDeTest(depots, l2, "Ancien"));
    await depots.cours.inscrire(algo, parti!);
    const utilisateur = await afficherEcran(depots, "/classes");

    const [panneauNord, panneauSud] = panneaux();
    expect(Array.from(panneauNord!.querySelectorAll("th")).map((th) => [th.textContent, th.className])).toEqual([
      ["Classe", ""],
      ["Niveau", ""],
      ["Étudiants", "n"],
      ["Cours rattachés", ""],
      ["Année", "n"],
    ]);
    expect(cellules(panneauNord!)).toEqual([
      [
        ["", "B1 Web"],
        ["note", "Licence 2"],
        ["n", "0"],
        ["fin", "—"],
        ["n fin", "2024-2025"],
      ],
      [
        ["", "L2 Info"],
        ["note", "Licence 2"],
        ["n", "2"],
        ["note", "Algo · Réseaux"],
        ["n fin", "2025-2026"],
      ],
    ]);
    expect(panneauSud!.querySelector("p.note")!.textContent).toBe("Aucune classe pour cet établissement.");

    const coursDuSemestre = Array.from(bloc("Cours du semestre").querySelectorAll("button.coche")).map((b) =>
      Array.from(b.querySelectorAll(":scope > span > span")).map((s) => s.textContent),
    );
    expect(coursDuSemestre).toEqual([
      ["Algo", "L2 Info · IUT Nord · 1 inscrits"],
      ["Réseaux", "L2 Info · IUT Nord · 2 inscrits"],
    ]);

    await utilisateur.click(within(panneauNord!).getByText("B1 Web"));
    expect(lieu()).toBe(`/classes/${b1}/etudiants`);
  });

  it("a row of the semester's courses opens the course", async () => {
    const { depots } = await baseMigree(pilote);
    const l2 = await classeDeTest(depots, await etablissementDeTest(depots));
    await coursDeTest(depots, l2, "Réseaux");
    const algo = await coursDeTest(depots, l2, "Algo");
    const utilisateur = await afficherEcran(depots, "/classes");
    await utilisateur.click(within(bloc("Cours du semestre")).getByRole("button", { name: /^Algo/ }));
    expect(lieu()).toBe(`/cours/${algo}`);
  });
});
