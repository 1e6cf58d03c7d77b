// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { EcranVerrou } from "./EcranVerrou";

afterEach(cleanup);

describe("EcranVerrou", () => {
  it("names the file and the lock's age, warns, and offers to quit or force", async () => {
    const choisi: string[] = [];
    render(
      <EcranVerrou
        chemin="/home/prof/Drive/velmor.db"
        depuis="environ 1 heure"
        onForcer={() => choisi.push("forcer")}
        onQuitter={() => choisi.push("quitter")}
      />,
    );
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("velmor.db est déjà ouvert ailleurs");
    expect(document.querySelector("section.bloc > .corps > p.note")?.textContent).toBe(
      "Le fichier /home/prof/Drive/velmor.db est verrouillé par une autre instance de Velmor (active depuis environ 1 heure). C'est le cas si l'application est ouverte sur une autre machine via un dossier synchronisé \u2014 deux écritures simultanées peuvent corrompre la base.",
    );
    const avis = document.querySelector("div.avis.attn");
    expect(avis?.textContent).toBe(
      "Fermez l'application sur l'autre poste : cette page vérifie toutes les 10 secondes et s'ouvrira d'elle-même dès que le verrou est levé (après un plantage, il expire seul en 1 min 30 environ). Ne forcez l'ouverture que si vous êtes certain qu'aucune autre instance n'écrit.",
    );
    expect(document.body.textContent).not.toMatch(/[\u00A0\u202F\u2019]/);
    const boutons = screen.getAllByRole("button");
    expect(boutons.map((b) => [b.textContent, b.className])).toEqual([
      ["Quitter", "b pri bloc-large"],
      ["Ignorer le verrou et ouvrir quand même", "b danger bloc-large"],
    ]);
    for (const bouton of boutons) await userEvent.click(bouton);
    expect(choisi).toEqual(["quitter", "forcer"]);
  });
});
