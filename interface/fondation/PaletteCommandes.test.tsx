// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useLocation } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { PaletteCommandes } from "./PaletteCommandes";
import { FournisseurGardeSortie } from "./ContexteGardeSortie";
import { creerGardeSortie } from "./gardeSortie";
import { resumeDeTest } from "../test/fondation/resumesDeTest";
import { reinitialiserEtatApplication, useEtatApplication } from "./useEtatApplication";
import { Routeur } from "./Routeur";

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const fixes = [
  "Mes enseignements",
  "Établissements et classes",
  "Nouveau cours",
  "Assistant de rentrée",
  "Réglages et sauvegarde",
];

function Chemin() {
  return <output aria-label="Chemin">{useLocation().pathname}</output>;
}

function ouvrir() {
  const fermetures: string[] = [];
  const utilisateur = userEvent.setup();
  render(
    <FournisseurGardeSortie garde={creerGardeSortie()}>
      <Routeur initialEntries={["/depart"]}>
        <PaletteCommandes onFermer={() => fermetures.push("fermée")} />
        <Chemin />
      </Routeur>
    </FournisseurGardeSortie>,
  );
  return { utilisateur, fermetures, recherche: screen.getByRole("textbox", { name: "Recherche" }) };
}

const libelles = () =>
  Array.from(document.querySelectorAll(".palette .res button")).map(
    (b) => b.firstElementChild!.firstChild!.textContent,
  );
const surligne = () => document.querySelector(".palette .res button.actif")?.firstElementChild!.firstChild!.textContent;
const chemin = () => screen.getByLabelText("Chemin").textContent;

function cinqCours() {
  useEtatApplication.setState({
    cours: [
      resumeDeTest(1, "Algèbre"),
      resumeDeTest(2, "Bases de données"),
      resumeDeTest(3, "Compilation"),
      resumeDeTest(4, "Droit du numérique"),
      resumeDeTest(5, "Électronique"),
    ],
  });
}

describe("PaletteCommandes", () => {
  it("with no course, an empty text lists the five fixed entries; the search has the focus", () => {
    const { recherche } = ouvrir();
    expect(libelles()).toEqual(fixes);
    expect(document.activeElement).toBe(recherche);
    expect(recherche.getAttribute("placeholder")).toBe("Aller à un cours, lancer une action\u2026");
    expect(screen.getByRole("dialog", { name: "Palette de commandes" }).className).toBe("voile");
  });

  it("a course entry shows its subject and its class · school · semester line", () => {
    useEtatApplication.setState({
      cours: [resumeDeTest(7, "Réseaux", { classeLibelle: "L2 Info", etablissementNom: "IUT Nord" })],
    });
    ouvrir();
    const [cours, notes] = Array.from(document.querySelectorAll(".palette .res button"));
    expect(cours!.textContent).toBe("RéseauxL2 Info \u00b7 IUT Nord \u00b7 S1 2025-26\u21b5");
    expect(notes!.textContent).toBe("Notes et CC \u2014 RéseauxL2 Info");
  });

  it('with five courses, lists the five courses then the first three "Notes et CC" entries', () => {
    cinqCours();
    ouvrir();
    expect(libelles()).toEqual([
      "Algèbre",
      "Bases de données",
      "Compilation",
      "Droit du numérique",
      "Électronique",
      "Notes et CC \u2014 Algèbre",
      "Notes et CC \u2014 Bases de données",
      "Notes et CC \u2014 Compilation",
    ]);
  });

  it.each([
    ["rég", ["Réglages et sauvegarde"]],
    ["reglages", []],
    [
      "NOTES",
      ["Algèbre", "Bases de données", "Compilation", "Droit du numérique", "Électronique"].map(
        (m) => `Notes et CC \u2014 ${m}`,
      ),
    ],
    ["ÉLECTRO", ["Électronique", "Notes et CC \u2014 Électronique"]],
    [" réglages", []],
    ["velmor.db", ["Réglages et sauvegarde"]],
  ])("the search %j", async (texte, attendus) => {
    cinqCours();
    const { utilisateur, recherche } = ouvrir();
    await utilisateur.type(recherche, texte);
    expect(libelles()).toEqual(attendus);
  });

  it("shows its message when nothing matches", async () => {
    const { utilisateur, recherche } = ouvrir();
    await utilisateur.type(recherche, "zz");
    expect(document.querySelector(".palette .res p.note")!.textContent).toBe(
      "Rien ne correspond. Essayez un nom de matière ou d'école.",
    );
  });

  it("the arrows stay within bounds; only the highlighted result shows ↵", async () => {
    const { utilisateur, recherche } = ouvrir();
    await utilisateur.type(recherche, "{ArrowUp}");
    expect(surligne()).toBe("Mes enseignements");
    await utilisateur.type(recherche, "{ArrowDown}{ArrowDown}");
    expect(surligne()).toBe("Nouveau cours");
    await utilisateur.type(recherche, "{ArrowDown}{ArrowDown}{ArrowDown}{ArrowDown}");
    expect(surligne()).toBe("Réglages et sauvegarde");
    expect(document.querySelectorAll(".palette .kbd")).toHaveLength(1);
    expect(document.querySelector(".palette button.actif .kbd")!.textContent).toBe("\u21b5");
  });

  it("typing moves the highlight back to the first result", async () => {
    const { utilisateur, recherche } = ouvrir();
    await utilisateur.type(recherche, "{ArrowDown}{ArrowDown}{ArrowDown}");
    await utilisateur.type(recherche, "a");
    expect(surligne()).toBe(libelles()[0]);
  });

  it("Enter goes to the highlighted result's target and closes", async () => {
    cinqCours();
    const { utilisateur, recherche, fermetures } = ouvrir();
    await utilisateur.type(recherche, "notes{ArrowDown}{Enter}");
    expect(chemin()).toBe("/cours/2/notes");
    expect(fermetures).toEqual(["fermée"]);
  });

  it("Enter with no result does nothing", async () => {
    const { utilisateur, recherche, fermetures } = ouvrir();
    await utilisateur.type(recherche, "zz{Enter}");
    expect(chemin()).toBe("/depart");
    expect(fermetures).toEqual([]);
  });

  it("Escape closes without navigating", async () => {
    const { utilisateur, recherche, fermetures } = ouvrir();
    await utilisateur.type(recherche, "{Escape}");
    expect(fermetures).toEqual(["fermée"]);
    expect(chemin()).toBe("/depart");
  });

  it("hovering highlights and a click runs; a click on the backdrop closes, one inside the box does not", async () => {
    const { utilisateur, fermetures } = ouvrir();
    const [, classes] = Array.from(document.querySelectorAll<HTMLElement>(".palette .res button"));
    await utilisateur.hover(classes!);
    expect(surligne()).toBe("Établissements et classes");
    await utilisateur.click(document.querySelector<HTMLElement>(".palette")!);
    expect(fermetures).toEqual([]);
    await utilisateur.click(classes!);
    expect(chemin()).toBe("/classes");
    expect(fermetures).toEqual(["fermée"]);
    await utilisateur.click(screen.getByRole("dialog"));
    expect(fermetures).toEqual(["fermée", "fermée"]);
  });
});
