// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { appelPret, ouvrirAppel, tuile, tuiles } from "../test/seances/appelDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const focalisee = () => document.activeElement?.getAttribute("aria-label") ?? null;

describe("TuileAppel au clavier", () => {
  it.each<[string, string]>([
    ["la touche menu", "{ContextMenu}"],
    ["Maj+F10", "{Shift>}{F10}{/Shift}"],
  ])("%s sur une tuile ouvre son bonus ou malus sans changer le statut", async (_, touches) => {
    const p = await appelPret(pilote, ["Ana", "Ben"]);
    const utilisateur = await ouvrirAppel(p);
    tuile("Ben").focus();
    await utilisateur.keyboard(touches);
    expect(screen.getByRole("dialog", { name: "P-Ben Ben" })).toBeTruthy();
    expect(tuiles().map((t) => t.dataset.st)).toEqual(["P", "P"]);
    await utilisateur.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(focalisee()).toBe("P-Ben Ben, Présent");
  });

  it("F10 seul n'ouvre rien ; Entrée fait défiler le statut", async () => {
    const p = await appelPret(pilote, ["Ana"]);
    const utilisateur = await ouvrirAppel(p);
    tuile("Ana").focus();
    await utilisateur.keyboard("{F10}");
    expect(screen.queryByRole("dialog")).toBeNull();
    await utilisateur.keyboard("{Enter}");
    expect(tuile("Ana").dataset.st).toBe("A");
  });

  it("les flèches gauche et droite passent d'une tuile à l'autre dans l'ordre de lecture", async () => {
    const p = await appelPret(pilote, ["Ana", "Ben", "Cyr"]);
    const utilisateur = await ouvrirAppel(p);
    tuile("Ana").focus();
    const vues: (string | null)[] = [];
    for (const touche of [
      "{ArrowRight}",
      "{ArrowRight}",
      "{ArrowRight}",
      "{ArrowLeft}",
      "{ArrowLeft}",
      "{ArrowLeft}",
    ]) {
      await utilisateur.keyboard(touche);
      vues.push(focalisee());
    }
    expect(vues).toEqual([
      "P-Ben Ben, Présent",
      "P-Cyr Cyr, Présent",
      "P-Cyr Cyr, Présent",
      "P-Ben Ben, Présent",
      "P-Ana Ana, Présent",
      "P-Ana Ana, Présent",
    ]);
    expect(tuiles().map((t) => t.dataset.st)).toEqual(["P", "P", "P"]);
  });
});
