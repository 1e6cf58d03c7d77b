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

describe("TuileAppel with the keyboard", () => {
  it.each<[string, string]>([
    ["the menu key", "{ContextMenu}"],
    ["Shift+F10", "{Shift>}{F10}{/Shift}"],
  ])("%s on a tile opens its bonus or malus dialog without changing the status", async (_, touches) => {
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

  it("F10 alone opens nothing; Enter cycles the status", async () => {
    const p = await appelPret(pilote, ["Ana"]);
    const utilisateur = await ouvrirAppel(p);
    tuile("Ana").focus();
    await utilisateur.keyboard("{F10}");
    expect(screen.queryByRole("dialog")).toBeNull();
    await utilisateur.keyboard("{Enter}");
    expect(tuile("Ana").dataset.st).toBe("A");
  });

  it("the left and right arrows move from tile to tile in reading order", async () => {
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
