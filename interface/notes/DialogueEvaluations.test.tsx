// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { OngletNotes } from "./OngletNotes";
import { afficherOnglet, champ, coursAvecEtudiants, evaluationDeTest, notesStockees } from "../test/notes/notesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

async function ouvrir(depots: Depots, cours: number) {
  const utilisateur = afficherOnglet(depots, cours, (c) => (
    <OngletNotes donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} noter={c.noter} />
  ));
  await utilisateur.click(await screen.findByRole("button", { name: "Évaluations" }));
  return utilisateur;
}

const dialogue = () => screen.getByRole("dialog", { name: "Évaluations du cours" });
const lignesTableau = () =>
  Array.from(dialogue().querySelectorAll("tbody tr")).map((tr) =>
    Array.from(tr.querySelectorAll("td")).map((td) => td.textContent),
  );
const enTetesGrille = () => Array.from(document.querySelectorAll("section.bloc.plat th")).map((th) => th.textContent);
const bouton = (nom: string) => within(dialogue()).getByRole("button", { name: nom }) as HTMLButtonElement;
const liste = (nom: string) => within(dialogue()).getByRole("combobox", { name: nom }) as HTMLSelectElement;

describe("DialogueEvaluations", () => {
  it('without evaluations: the title, the subtitle, only the add button and "Fermer"', async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await ouvrir(depots, cours);
    expect(dialogue().querySelector("h2")!.textContent).toBe("Évaluations du cours");
    expect(dialogue().querySelector("header p.note")!.textContent).toBe(
      "La moyenne est pondérée par les coefficients. Les points de présence s'ajoutent ensuite, ils ne sont pas coefficientés.",
    );
    expect(dialogue().querySelector("table")).toBeNull();
    expect(
      within(dialogue())
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Ajouter une évaluation", "Fermer"]);
    await utilisateur.click(bouton("Fermer"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("adding: a label of at least two characters, a positive coefficient, the values saved and the grid follows", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await ouvrir(depots, cours);
    await utilisateur.click(bouton("Ajouter une évaluation"));
    const libelle = champ("Libellé");
    expect(document.activeElement).toBe(libelle);
    expect(libelle.placeholder).toBe("Devoir surveillé 1");
    expect(liste("Type").value).toBe("DS");
    expect(Array.from(liste("Type").options).map((o) => o.textContent)).toEqual([
      "DS",
      "TP",
      "Projet",
      "Oral",
      "Autre",
    ]);
    expect(Array.from(liste("Barème").options).map((o) => [o.textContent, o.value])).toEqual([
      ["/20", "20"],
      ["/100", "100"],
      ["/10", "10"],
    ]);
    expect(champ("Coefficient").value).toBe("1");
    const ajouter = bouton("Ajouter");
    expect(ajouter.disabled).toBe(true);
    await utilisateur.type(libelle, "  D ");
    expect(ajouter.disabled).toBe(true);
    await utilisateur.clear(libelle);
    await utilisateur.type(libelle, "DS");
    expect(ajouter.disabled).toBe(false);
    await utilisateur.clear(libelle);
    await utilisateur.type(libelle, "  Partiel TP  ");
    const coefficient = champ("Coefficient");
    for (const [texte, actif] of [
      ["0", false],
      ["", false],
      ["-1", false],
      ["x", false],
      ["0,5", true],
      ["0.5", true],
    ] as const) {
      await utilisateur.clear(coefficient);
      if (texte !== "") await utilisateur.type(coefficient, texte);
      expect([texte, ajouter.disabled]).toEqual([texte, !actif]);
    }
    // Typed with a point, shown with the comma once the field is left.
    await utilisateur.tab();
    expect(coefficient.value).toBe("0,5");
    await utilisateur.selectOptions(liste("Type"), "TP");
    await utilisateur.selectOptions(liste("Barème"), "10");
    await utilisateur.click(ajouter);
    await waitFor(() => expect(lignesTableau()).toEqual([["Partiel TP", "TP", "0,5", "/10", "ModifierSupprimer"]]));
    expect(screen.queryByRole("textbox", { name: "Libellé" })).toBeNull();
    const [stockee] = await depots.evaluations.listerParCours(cours);
    expect(stockee).toMatchObject({ libelle: "Partiel TP", type: "TP", coefficient: 0.5, bareme: 10 });
    expect(enTetesGrille()[1]).toBe("Partiel TPcoef 0,5 · /10");
  });

  it("editing: the form takes up the values; a changed scale leaves the marks alone", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    const ds = await evaluationDeTest(depots, cours, "DS1", 20, 2);
    const tp = await depots.evaluations.creer(cours, { libelle: "TP1", type: "Oral", coefficient: 1.5, bareme: 100 });
    await depots.notes.enregistrer(ds, etudiants[0]!, 15);
    const utilisateur = await ouvrir(depots, cours);
    const [, ligneTp] = within(dialogue()).getAllByRole("row").slice(1);
    await utilisateur.click(within(ligneTp!).getByRole("button", { name: "Modifier" }));
    expect([champ("Libellé").value, liste("Type").value, champ("Coefficient").value, liste("Barème").value]).toEqual([
      "TP1",
      "Oral",
      "1,5",
      "100",
    ]);
    expect(bouton("Enregistrer").disabled).toBe(false);
    const [ligneDs] = within(dialogue()).getAllByRole("row").slice(1);
    await utilisateur.click(within(ligneDs!).getByRole("button", { name: "Modifier" }));
    expect(champ("Libellé").value).toBe("DS1");
    await utilisateur.selectOptions(liste("Barème"), "10");
    await utilisateur.click(bouton("Enregistrer"));
    await waitFor(() => expect(lignesTableau()[0]).toEqual(["DS1", "DS", "2", "/10", "ModifierSupprimer"]));
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=15`]);
    expect(tp).toBeGreaterThan(ds);
    await utilisateur.click(bouton("Fermer"));
    // The stored 15 is now out of the new scale: committing it again is refused.
    const saisie = champ("DS1 · P-Ana Ana");
    expect(saisie.value).toBe("15");
    await utilisateur.clear(saisie);
    await utilisateur.type(saisie, "15{Enter}");
    expect(saisie.title).toBe("Hors barème (0 à 10) — non enregistrée");
  });

  it('"Annuler" closes the form and forgets its values', async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await ouvrir(depots, cours);
    await utilisateur.click(bouton("Ajouter une évaluation"));
    await utilisateur.type(champ("Libellé"), "Projet");
    await utilisateur.click(bouton("Annuler"));
    await utilisateur.click(bouton("Ajouter une évaluation"));
    expect(champ("Libellé").value).toBe("");
    expect(await depots.evaluations.listerParCours(cours)).toEqual([]);
  });

  it("deleting in two clicks; losing the focus disarms; the evaluation and its marks go", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    const ds = await evaluationDeTest(depots, cours, "DS1");
    const tp = await evaluationDeTest(depots, cours, "TP1");
    await depots.notes.enregistrer(ds, etudiants[0]!, 12);
    await depots.notes.enregistrer(tp, etudiants[0]!, 8);
    const utilisateur = await ouvrir(depots, cours);
    const supprimer = () =>
      within(within(dialogue()).getAllByRole("row")[1]!).getAllByRole("button")[1] as HTMLButtonElement;
    expect(supprimer().title).toBe("Supprime aussi toutes les notes de cette évaluation");
    expect(supprimer().getAttribute("style")).toContain("var(--rouge)");
    await utilisateur.click(supprimer());
    expect(supprimer().textContent).toBe("Confirmer ?");
    expect(await depots.evaluations.listerParCours(cours)).toHaveLength(2);
    await utilisateur.tab();
    expect(supprimer().textContent).toBe("Supprimer");
    await utilisateur.click(supprimer());
    await utilisateur.click(supprimer());
    await waitFor(() => expect(lignesTableau().map((l) => l[0])).toEqual(["TP1"]));
    expect(await notesStockees(depots, cours)).toEqual([`${tp}/${etudiants[0]}=8`]);
    expect(enTetesGrille().map((t) => t.split("coef")[0])).toEqual([
      "Étudiant",
      "TP1",
      "Moyenne",
      "Présence",
      "Bonus",
      "CC final",
    ]);
  });

  it('a refused write: "Échec :" and the message, the form stays open with its values', async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await ouvrir(depots, cours);
    await utilisateur.click(bouton("Ajouter une évaluation"));
    await utilisateur.type(champ("Libellé"), "DS1");
    // The course is gone behind the dialog: the new row breaks its foreign key.
    await depots.cours.supprimer(cours);
    await utilisateur.click(bouton("Ajouter"));
    await waitFor(() =>
      expect(dialogue().querySelector(".avis.attn")!.textContent).toBe(
        "Échec : La modification porte sur un élément qui n'existe plus ou qui est encore utilisé ailleurs : elle n'a pas été enregistrée. Détail : error returned from database: (code: 787) FOREIGN KEY constraint failed",
      ),
    );
    expect(champ("Libellé").value).toBe("DS1");
  });
});
