// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { EcranBienvenue, estCheminAbsolu } from "./EcranBienvenue";
import type { Refus } from "./ouvrirFichierExistant";

afterEach(cleanup);

const propose = "/home/prof/.local/share/app.velmor.desktop/velmor.db";

interface Reponses {
  parcourir?: () => Promise<string | null>;
  existant?: Refus | null;
  creation?: string | null;
}

function montrer({ parcourir = async () => null, existant = null, creation = null }: Reponses = {}) {
  const recu: { cree: string | null; existant: boolean } = { cree: null, existant: false };
  render(
    <EcranBienvenue
      cheminPropose={propose}
      onParcourir={parcourir}
      onOuvrirExistant={async () => {
        recu.existant = true;
        return existant;
      }}
      onCreer={async (chemin) => {
        recu.cree = chemin;
        return creation;
      }}
    />,
  );
  return {
    recu,
    champ: screen.getByLabelText("Emplacement") as HTMLInputElement,
    creer: screen.getByRole("button", { name: "Créer le velmor" }),
  };
}

describe("EcranBienvenue", () => {
  it("shows its texts in order, with the proposed path", () => {
    const { champ } = montrer();
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Bienvenue dans Velmor");
    expect(document.querySelector("h1 span.stab.stab-fort")?.textContent).toBe("Velmor");
    expect(document.querySelector("section.bloc header .lab")?.textContent).toBe("Étape 1 sur 3 \u00B7 Le fichier");
    expect(champ.value).toBe(propose);
    expect(champ.className).toBe("inp num");
    const textes = [...document.querySelectorAll("p")].map((p) => p.textContent);
    expect(textes).toEqual([
      "Toutes vos données tiennent dans un seul fichier. Choisissez où il vit \u2014 vous pourrez le déplacer plus tard depuis les réglages.",
      "Conseil : un dossier synchronisé (Drive, iCloud) vous donne une sauvegarde gratuite \u2014 à condition de n'ouvrir l'application que sur une machine à la fois.",
      "Étapes suivantes : votre premier établissement, puis votre première classe \u2014 l'assistant de rentrée vous attend de l'autre côté.",
    ]);
    expect(document.body.textContent).not.toMatch(/[\u00A0\u202F\u2019]/);
    expect(screen.getAllByRole("button").map((b) => [b.textContent, b.className])).toEqual([
      ["Parcourir\u2026", "b sec"],
      ["Ouvrir un fichier existant", "b sec"],
      ["Créer le velmor", "b pri"],
    ]);
  });

  it("disables the creation while the path is only blanks", async () => {
    const { champ, creer } = montrer();
    await userEvent.clear(champ);
    await userEvent.type(champ, "   ");
    expect((creer as HTMLButtonElement).disabled).toBe(true);
  });

  it("creates at the typed path without its surrounding blanks", async () => {
    const { champ, creer, recu } = montrer();
    await userEvent.clear(champ);
    await userEvent.type(champ, "  /media/cle/Cours/velmor.db  ");
    await userEvent.click(creer);
    expect(recu.cree).toBe("/media/cle/Cours/velmor.db");
  });

  it("refuses a path that is not absolute, with a message", async () => {
    const { champ, creer, recu } = montrer();
    await userEvent.clear(champ);
    await userEvent.type(champ, "Cours/velmor.db");
    await userEvent.click(creer);
    expect(recu.cree).toBeNull();
    expect(document.querySelector("p.aide.err")?.textContent).toBe(
      `Indiquez le chemin complet du fichier, par exemple ${propose}`,
    );
    await userEvent.type(champ, "x");
    expect(document.querySelector("p.aide.err")).toBeNull();
  });

  it("puts the browsed path in the field, and leaves it when the dialog is cancelled", async () => {
    const reponses: (string | null)[] = [null, "/home/prof/Drive/velmor.db"];
    const { champ } = montrer({ parcourir: async () => reponses.shift() ?? null });
    await userEvent.click(screen.getByRole("button", { name: "Parcourir\u2026" }));
    expect(champ.value).toBe(propose);
    await userEvent.click(screen.getByRole("button", { name: "Parcourir\u2026" }));
    expect(champ.value).toBe("/home/prof/Drive/velmor.db");
  });

  it("asks to open an existing file", async () => {
    const { recu } = montrer();
    await userEvent.click(screen.getByRole("button", { name: "Ouvrir un fichier existant" }));
    expect(recu.existant).toBe(true);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("says which chosen file was refused and why", async () => {
    montrer({
      existant: {
        chemin: "/home/prof/notes.db",
        raison: "Ce fichier est vide : ce n'est pas une base de données Velmor.",
      },
    });
    await userEvent.click(screen.getByRole("button", { name: "Ouvrir un fichier existant" }));
    const avis = await screen.findByRole("alert");
    expect(avis.textContent).toBe(
      "/home/prof/notes.db \u2014 Ce fichier est vide : ce n'est pas une base de données Velmor.",
    );
    expect(avis.querySelector("span.num")?.textContent).toBe("/home/prof/notes.db");
  });

  it("shows under the path why the file there cannot be the data file", async () => {
    const { creer } = montrer({ creation: "Un fichier existe déjà à cet emplacement." });
    await userEvent.click(creer);
    expect((await screen.findByText("Un fichier existe déjà à cet emplacement.")).className).toBe("aide err");
  });

  it.each([
    ["/home/prof/velmor.db", true],
    ["C:\\Users\\Prof\\velmor.db", true],
    ["\\\\serveur\\partage\\velmor.db", true],
    ["velmor.db", false],
    ["./velmor.db", false],
    ["~/velmor.db", false],
  ])("takes %s as absolute: %s", (chemin, absolu) => {
    expect(estCheminAbsolu(chemin)).toBe(absolu);
  });
});
