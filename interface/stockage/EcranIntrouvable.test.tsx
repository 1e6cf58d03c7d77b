// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { EcranIntrouvable } from "./EcranIntrouvable";

afterEach(cleanup);

describe("EcranIntrouvable", () => {
  it("names the expected path and offers its three ways out", async () => {
    const choisi: string[] = [];
    render(
      <EcranIntrouvable
        cheminAttendu="/media/cle/velmor.db"
        onLocaliser={async () => {
          choisi.push("localiser");
          return null;
        }}
        onCreer={() => choisi.push("créer")}
        onQuitter={() => choisi.push("quitter")}
      />,
    );
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("velmor.db introuvable");
    expect(document.querySelector("p.note")?.textContent).toBe(
      "Le fichier attendu à /media/cle/velmor.db n'existe plus \u2014 déplacé, renommé, ou sur un disque non monté. Vos données ne sont pas perdues : retrouvez le fichier, ou repartez d'une base neuve en toute connaissance de cause.",
    );
    expect(document.querySelector("p.note span.num")?.textContent).toBe("/media/cle/velmor.db");
    expect(document.querySelector("section.bloc header")).toBeNull();
    const boutons = screen.getAllByRole("button");
    expect(boutons.map((b) => [b.textContent, b.className])).toEqual([
      ["Localiser velmor.db\u2026", "b pri bloc-large"],
      ["Créer une nouvelle base vide à cet emplacement", "b sec bloc-large"],
      ["Quitter", "b fant bloc-large"],
    ]);
    for (const bouton of boutons) await userEvent.click(bouton);
    expect(choisi).toEqual(["localiser", "créer", "quitter"]);
  });
});
