// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useLocation } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { Rail } from "./Rail";
import { FournisseurGardeSortie } from "./ContexteGardeSortie";
import { creerGardeSortie } from "./gardeSortie";
import { resumeDeTest } from "../test/fondation/resumesDeTest";
import { reinitialiserEtatApplication, useEtatApplication } from "./useEtatApplication";
import { Routeur } from "./Routeur";

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

function Chemin() {
  return <output aria-label="Chemin">{useLocation().pathname}</output>;
}

function afficher(chemin: string) {
  render(
    <FournisseurGardeSortie garde={creerGardeSortie()}>
      <Routeur initialEntries={[chemin]}>
        <Rail />
        <Chemin />
      </Routeur>
    </FournisseurGardeSortie>,
  );
}

const courants = () =>
  Array.from(document.querySelectorAll("nav.rail button.item[aria-current='true']")).map((b) => {
    // A course item's first text is its subject, before the class label.
    const premier = b.firstChild!;
    return (premier.firstChild ?? premier).textContent;
  });

function deuxCours() {
  useEtatApplication.setState({
    cours: [resumeDeTest(12, "Réseaux"), resumeDeTest(120, "Systèmes")],
  });
}

describe("Rail", () => {
  it('with no course, shows only the "Général" group', () => {
    afficher("/");
    const titres = Array.from(document.querySelectorAll("nav.rail .groupe > div.lab")).map((s) => s.textContent);
    expect(titres).toEqual(["Général"]);
    const items = Array.from(document.querySelectorAll("nav.rail button.item")).map((b) => b.textContent);
    expect(items).toEqual([
      "Mes enseignements",
      "Établissements et classes",
      "Assistant de rentrée",
      "Réglages et sauvegarde",
    ]);
  });

  it.each([
    ["/cours/12", ["Réseaux"]],
    ["/cours/12/notes", ["Réseaux"]],
    ["/cours/120", ["Systèmes"]],
    ["/cours/1", []],
    ["/", ["Mes enseignements"]],
    ["/classes", ["Établissements et classes"]],
    ["/etablissements/3", ["Établissements et classes"]],
    ["/etablissements/nouveau", ["Établissements et classes"]],
    ["/classes/nouvelle", []],
    ["/classes/4/etudiants", []],
    ["/assistant", ["Assistant de rentrée"]],
    ["/reglages", ["Réglages et sauvegarde"]],
    ["/seances/ab", []],
  ])("on %s, the current item is %j", (chemin, attendus) => {
    deuxCours();
    afficher(chemin);
    expect(courants()).toEqual(attendus);
    const tous = document.querySelectorAll("nav.rail button.item");
    for (const b of Array.from(tous)) expect(["true", "false"]).toContain(b.getAttribute("aria-current"));
  });

  it.each([
    ["Mathématiques appliquées 1", "Mathématiques appliquées 1"],
    ["Mathématiques appliquées 12", "Mathématiques appliquées\u2026"],
  ])('the subject "%s" (cut beyond 26 characters)', (matiere, affichee) => {
    useEtatApplication.setState({ cours: [resumeDeTest(5, matiere, { classeLibelle: "M1 Maths" })] });
    afficher("/");
    const item = document.querySelector("nav.rail button.item")!;
    expect(item.firstElementChild!.firstChild!.textContent).toBe(affichee);
    expect(item.querySelector("span.fin")!.textContent).toBe("M1 Maths");
  });

  it("shows a red bubble with the number of drafts, none without a draft", () => {
    deuxCours();
    useEtatApplication.setState({
      statistiques: new Map([
        [12, { seancesTenues: 4, heuresFaites: 8, brouillons: 2 }],
        [120, { seancesTenues: 1, heuresFaites: 2, brouillons: 0 }],
      ]),
    });
    afficher("/");
    const [reseaux, systemes] = Array.from(document.querySelectorAll("nav.rail button.item"));
    expect(reseaux!.querySelector("span.bulle.rouge")!.textContent).toBe("2");
    expect(systemes!.querySelector(".bulle")).toBeNull();
  });

  it.each([
    ["Systèmes", "/cours/120"],
    ["Réglages et sauvegarde", "/reglages"],
  ])('a click on "%s" leads to %s', async (texte, cible) => {
    deuxCours();
    afficher("/");
    const item = Array.from(document.querySelectorAll<HTMLElement>("nav.rail button.item")).find((b) =>
      b.textContent?.startsWith(texte),
    )!;
    await userEvent.click(item);
    expect(screen.getByLabelText("Chemin").textContent).toBe(cible);
  });
});
