// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { OngletNotes } from "./OngletNotes";
import {
  afficherOnglet,
  appels,
  bloc,
  bouton,
  champ,
  coursAvecEtudiants,
  evaluationDeTest,
} from "../test/notes/notesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

function afficher(depots: Depots, cours: number) {
  return afficherOnglet(depots, cours, (c) => (
    <OngletNotes donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} noter={c.noter} />
  ));
}

const pied = () => document.querySelector<HTMLElement>("[aria-live='polite']");

// Two students, one evaluation out of 20.
async function coursSimple(noms = ["Ana", "Ben"]) {
  const { depots } = await baseMigree(pilote);
  const { cours, etudiants } = await coursAvecEtudiants(depots, noms);
  const ds = await evaluationDeTest(depots, cours, "DS1");
  return { depots, cours, etudiants, ds };
}

describe("OngletNotes, empty states", () => {
  it.each([false, true])("no enrolled student (with evaluation: %s), only the empty state", async (avecEvaluation) => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, []);
    if (avecEvaluation) await evaluationDeTest(depots, cours, "DS1");
    afficher(depots, cours);
    await screen.findByRole("heading", { name: "Aucun étudiant inscrit à ce cours" });
    expect(document.querySelector("div.vide p.note")!.textContent).toBe(
      "Les notes se saisissent une fois la classe remplie et les étudiants inscrits.",
    );
    expect(document.querySelectorAll("section.bloc")).toHaveLength(1);
    expect(screen.queryAllByRole("button")).toEqual([]);
  });

  it("without evaluations: the empty state, rapid entry disabled, no table, the first student's detail", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana", "Ben"]);
    const utilisateur = afficher(depots, cours);
    await screen.findByRole("heading", { name: "Aucune évaluation définie" });
    expect(document.querySelector("div.vide p.note")!.textContent).toBe(
      "Créez d'abord vos évaluations (DS, TP, projet…) avec leur coefficient et leur barème. Les points de présence et bonus se calculent déjà.",
    );
    expect(bouton("Saisie en rafale").disabled).toBe(true);
    expect(document.querySelector("table")).toBeNull();
    expect(within(bloc("Détail du calcul")).getByRole("heading", { level: 3 }).textContent).toBe("P-Ana Ana");
    await utilisateur.click(bouton("Ajouter une évaluation"));
    expect(screen.getByRole("dialog", { name: "Évaluations du cours" })).toBeTruthy();
  });

  it.each([
    ["Ajouter une évaluation", true],
    ["Évaluations", false],
  ])('"%s" opens the dialog, form open: %s', async (nom, formulaire) => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = afficher(depots, cours);
    await screen.findByRole("heading", { name: "Aucune évaluation définie" });
    await utilisateur.click(bouton(nom));
    const dialogue = within(screen.getByRole("dialog", { name: "Évaluations du cours" }));
    expect(dialogue.queryByLabelText("Libellé") !== null).toBe(formulaire);
    expect(dialogue.queryByRole("button", { name: "Ajouter une évaluation" }) === null).toBe(formulaire);
    if (!formulaire) return;
    // The form works at once: one evaluation, and the grid shows it.
    expect(document.activeElement).toBe(dialogue.getByLabelText("Libellé"));
    await utilisateur.type(dialogue.getByLabelText("Libellé"), "DS1");
    await utilisateur.click(dialogue.getByRole("button", { name: "Ajouter" }));
    await waitFor(() => expect(document.querySelector(".grille-notes table")).not.toBeNull());
    expect((await depots.evaluations.listerParCours(cours)).map((e) => e.libelle)).toEqual(["DS1"]);
  });
});

describe("OngletNotes, the export", () => {
  it('"Exporter" opens the export on the mark report; "Fermer" closes it', async () => {
    const { depots, cours } = await coursSimple();
    const utilisateur = afficher(depots, cours);
    await utilisateur.click(await screen.findByRole("button", { name: "Exporter" }));
    const dialogue = screen.getByRole("dialog", { name: "Exporter" });
    expect(Array.from(dialogue.querySelectorAll(".past[aria-pressed='true']")).map((p) => p.textContent)[0]).toBe(
      "Relevé de notes",
    );
    await utilisateur.click(within(dialogue).getByRole("button", { name: "Fermer" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("OngletNotes, the footer line", () => {
  it("no missing mark and no forgotten student: no line", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple(["Ana"]);
    await depots.notes.enregistrer(ds, etudiants[0]!, 10);
    await appels(depots, cours, [[[etudiants[0]!, "absent"]]]);
    afficher(depots, cours);
    await screen.findByRole("table");
    expect(pied()).toBeNull();
  });

  it.each<[string[], string]>([
    [["Ana"], "1 note manquante (exclue de la moyenne)"],
    [["Ana", "Ben", "Cyr"], "3 notes manquantes (exclues de la moyenne)"],
  ])("%j without a mark", async (noms, texte) => {
    const { depots, cours } = await coursSimple(noms);
    afficher(depots, cours);
    await screen.findByRole("table");
    expect(pied()!.textContent).toBe(texte);
    expect(pied()!.querySelector("span")!.className).toBe("fin");
  });

  it("the students with a mark but never recorded present, in amber, in the plural from two", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple(["Ana", "Ben", "Cyr"]);
    const [ana, ben, cyr] = etudiants as [number, number, number];
    for (const id of [ana, ben, cyr]) await depots.notes.enregistrer(ds, id, 12);
    await appels(depots, cours, [[[ben, "justifie"]]]);
    afficher(depots, cours);
    await screen.findByRole("table");
    expect(pied()!.textContent).toBe("P-Ana Ana, P-Cyr Cyr : notés mais jamais pointés présents");
    expect(pied()!.querySelector("span")!.getAttribute("style")).toContain("var(--ambre)");
  });

  it("a single forgotten student: in the singular", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple(["Ana"]);
    await depots.notes.enregistrer(ds, etudiants[0]!, 12);
    afficher(depots, cours);
    await screen.findByRole("table");
    expect(pied()!.textContent).toBe("P-Ana Ana : noté mais jamais pointé présent");
  });

  it("a failed save is named under the grid with its student and evaluation, the field keeps its text, and the failure is still there on coming back from rapid entry", async () => {
    const { depots, cours, ds } = await coursSimple(["Ana"]);
    const utilisateur = afficher(depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" })) as HTMLInputElement;
    // The evaluation disappears behind the screen: the mark breaks its foreign key.
    await depots.evaluations.supprimer(ds);
    await utilisateur.type(saisie, "13{Enter}");
    const texte =
      "Note de P-Ana Ana en DS1 non enregistrée : La modification porte sur un élément qui n'existe plus ou qui est encore utilisé ailleurs : elle n'a pas été enregistrée. Détail : error returned from database: (code: 787) FOREIGN KEY constraint failed";
    const notice = () => document.querySelector(".avis.attn")?.textContent;
    await waitFor(() => expect(notice()).toBe(texte));
    expect(pied()!.textContent).toBe("1 note manquante (exclue de la moyenne)");
    expect(saisie.value).toBe("13");
    expect(saisie.getAttribute("aria-invalid")).toBe("true");
    await utilisateur.click(bouton("Saisie en rafale"));
    await utilisateur.click(bouton("Revenir à la grille"));
    expect(notice()).toBe(texte);
    // Drawn again, the field shows what was typed, not the stored nothing.
    expect(champ("DS1 · P-Ana Ana").value).toBe("13");
    expect(champ("DS1 · P-Ana Ana").getAttribute("aria-invalid")).toBe("true");
  });
});
