// @vitest-environment jsdom
import { act, cleanup, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useLocation, useNavigate } from "react-router-dom";
import type { MemoryRouterProps } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { Depots } from "../donnees/creerDepots";
import { baseMigree, classeDeTest, coursDeTest, etablissementDeTest, seanceDeTest } from "../test/donnees/baseDeTest";
import { afficherApplication } from "../test/composition/applicationDeTest";
import { erreursAttendues } from "../test/erreursConsole";
import { utiliserPilote } from "../test/pilote";
import { nomFichier } from "./Application";
import { reinitialiserEtatApplication, useEtatApplication } from "./useEtatApplication";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

// Shows where the router stands and steps back in its history.
function Sonde() {
  const { pathname, search } = useLocation();
  const naviguer = useNavigate();
  return (
    <>
      <output aria-label="Lieu">{pathname + search}</output>
      <button type="button" onClick={() => naviguer(-1)}>
        Précédent
      </button>
      <button type="button" onClick={() => naviguer("/inconnu")}>
        Vers un chemin inconnu
      </button>
    </>
  );
}

function afficher(
  depots: Depots,
  chemin = "/home/prof/Documents/velmor.db",
  entrees: NonNullable<MemoryRouterProps["initialEntries"]> = ["/"],
) {
  return afficherApplication(depots, { chemin, entrees, sonde: <Sonde /> });
}

const entete = () => document.querySelector("header.barre");
const attendreChargement = () => waitFor(() => expect(entete()).not.toBeNull());
const lieu = () => screen.getByLabelText("Lieu").textContent;

describe("nomFichier", () => {
  it.each([
    ["C:\\Users\\Prof\\Documents\\velmor.db", "velmor.db"],
    ["/home/prof/Sync/cours 2025.db", "cours 2025.db"],
    ["/home/prof/mix\\ed/b.db", "b.db"],
    ["velmor.db", "velmor.db"],
  ])("%s", (chemin, nom) => expect(nomFichier(chemin)).toBe(nom));
});

describe("Application", () => {
  it("shows nothing before the first `rafraichir`, then the header, the rail and the home screen", async () => {
    const { depots } = await baseMigree(pilote);
    afficher(depots);
    expect(document.querySelector("div.app")).toBeNull();
    await attendreChargement();
    expect(document.querySelector("div.app > header.barre + div.defile > div.cadre > nav.rail + main")).not.toBeNull();
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Mes enseignements");
  });

  it("says so when the first `rafraichir` fails, instead of showing an empty window", async () => {
    const { base, depots } = await baseMigree(pilote);
    await base.fermer();
    afficher(depots);
    const avis = await screen.findByRole("alert");
    expect(avis.textContent).toBe(
      "Échec du chargement des données : attempted to acquire a connection on a closed pool",
    );
    expect(avis.className).toBe("avis attn");
    expect(entete()).toBeNull();
  });

  it("a later `rafraichir` that fails keeps the frame and the screen as they were, under a notice, until one lands", async () => {
    const { base, depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    await coursDeTest(depots, classe, "Réseaux");
    afficher(depots);
    await attendreChargement();
    const rail = () => document.querySelector("nav.rail")!.textContent;
    const avant = rail();
    expect(avant).toContain("Réseaux");

    await base.execute("ALTER TABLE cours RENAME TO cours_cache");
    let echec = "";
    await act(() =>
      useEtatApplication
        .getState()
        .rafraichir(depots)
        .catch((e: unknown) => void (echec = String(e))),
    );
    expect(echec).toBe("error returned from database: (code: 1) no such table: cours");
    const avis = await screen.findByRole("alert");
    expect(avis.textContent).toBe(
      "Le fichier de données ne peut plus être lu : ce qui est affiché date de la dernière lecture réussie. " +
        "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: cours",
    );
    expect(avis.closest("main")).not.toBeNull();
    expect(rail()).toBe(avant);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Mes enseignements");

    await base.execute("ALTER TABLE cours_cache RENAME TO cours");
    await act(() => useEtatApplication.getState().rafraichir(depots));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("the header names the open file, with the whole path as its tooltip", async () => {
    const { depots } = await baseMigree(pilote);
    afficher(depots, "C:\\Users\\Prof\\Documents\\velmor.db");
    await attendreChargement();
    const nom = entete()!.querySelector("div.fin.num")!;
    expect(nom.textContent).toBe("velmor.db");
    expect(nom.getAttribute("title")).toBe("C:\\Users\\Prof\\Documents\\velmor.db");
    expect(screen.getByRole("button", { name: "Aller à… Ctrl K" }).className).toBe("b sec xs");
  });

  it("Ctrl+K and Cmd+K open and close the palette, wherever the focus is", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = userEvent.setup();
    afficher(depots);
    await attendreChargement();
    const palette = () => screen.queryByRole("dialog", { name: "Palette de commandes" });
    await utilisateur.keyboard("{Control>}k{/Control}");
    expect(palette()).not.toBeNull();
    // The search field has the focus now: the shortcut still closes.
    await utilisateur.keyboard("{Control>}K{/Control}");
    expect(palette()).toBeNull();
    await utilisateur.keyboard("{Meta>}k{/Meta}");
    expect(palette()).not.toBeNull();
    await utilisateur.click(screen.getByRole("dialog"));
    expect(palette()).toBeNull();
    await utilisateur.click(screen.getByRole("button", { name: "Aller à… Ctrl K" }));
    await utilisateur.type(screen.getByRole("textbox", { name: "Recherche" }), "assistant{Enter}");
    expect(palette()).toBeNull();
    expect(lieu()).toBe("/assistant");
  });

  it("the palette holds the keyboard: shown modal, Tab goes round it, Escape gives the focus back", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = userEvent.setup();
    afficher(depots);
    await attendreChargement();
    const ouvreur = screen.getByRole("button", { name: "Aller à… Ctrl K" });
    await utilisateur.click(ouvreur);
    const palette = screen.getByRole("dialog", { name: "Palette de commandes" }) as HTMLDialogElement;
    // The platform's top layer makes the frame behind inert.
    expect(palette.tagName).toBe("DIALOG");
    expect(palette.open).toBe(true);
    // The search and its five entries, then round again.
    for (let i = 0; i < 8; i++) {
      await utilisateur.tab();
      expect(palette.contains(document.activeElement)).toBe(true);
    }
    await utilisateur.tab({ shift: true });
    await utilisateur.tab({ shift: true });
    expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "Recherche" }));
    await utilisateur.tab({ shift: true });
    expect(palette.contains(document.activeElement)).toBe(true);
    await utilisateur.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(ouvreur);
  });

  it("a palette choice that leaves the screen of its opener gives the focus to the new screen's heading", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = userEvent.setup();
    afficher(depots);
    await attendreChargement();
    const ouvreur = await waitFor(() => {
      const b = document.querySelector<HTMLElement>("main button");
      expect(b).not.toBeNull();
      return b!;
    });
    ouvreur.focus();
    await utilisateur.keyboard("{Control>}k{/Control}");
    await utilisateur.keyboard("sauvegarde{Enter}");
    expect(lieu()).toBe("/reglages");
    await waitFor(() =>
      expect(document.activeElement).toBe(screen.getByRole("heading", { level: 1, name: "Réglages et sauvegarde" })),
    );
  });

  it("an unknown path leads to the home screen without leaving a trace in the history", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = userEvent.setup();
    afficher(depots, undefined, ["/?d=1"]);
    await attendreChargement();
    await utilisateur.click(screen.getByRole("button", { name: "Vers un chemin inconnu" }));
    expect(lieu()).toBe("/");
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Mes enseignements");
    await utilisateur.click(screen.getByRole("button", { name: "Précédent" }));
    expect(lieu()).toBe("/?d=1");
  });

  it("a screen that fails to draw leaves a message, the header and the rail", async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    const cours = await coursDeTest(depots, classe, "Réseaux");
    const seance = await seanceDeTest(depots, cours, { date: "9999-12-31" }, "prevue");
    // The next planned session comes back as a record the home screen cannot draw.
    const seances = Object.create(depots.seances) as Depots["seances"];
    seances.prochainePrevue = async () => {
      const lue = await depots.seances.obtenir(seance);
      return Object.defineProperty({ ...lue! }, "date", {
        get: () => {
          throw new Error("ligne illisible");
        },
      });
    };
    const rapports = await erreursAttendues("ligne illisible", async () => {
      afficher({ ...depots, seances } as Depots);
      const alerte = await screen.findByRole("alert");
      expect(alerte.textContent).toBe("Cet écran n'a pas pu s'afficher : ligne illisible");
    });
    expect(rapports).not.toHaveLength(0);
    expect(entete()).not.toBeNull();
    expect(document.querySelectorAll("nav.rail button.item")).toHaveLength(5);
  });
});
