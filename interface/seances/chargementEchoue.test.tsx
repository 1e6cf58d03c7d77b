// @vitest-environment jsdom
import { act, cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficher, coursAvecClasse } from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

describe("a screen whose loading fails says so instead of staying empty", () => {
  it.each<[string, (cours: number, seance: string) => string, string, string]>([
    ["the roll call", (c, s) => `/cours/${c}/appel/${s}`, "presence", "Échec du chargement de l'appel : "],
    ["the session sheet", (_, s) => `/seances/${s}`, "presence", "Échec du chargement de la séance : "],
    ["the new session", (c) => `/cours/${c}/seances/nouvelle`, "chapitre", "Échec du chargement de la séance : "],
    ["the course", (c) => `/cours/${c}/seances`, "note", "Échec du chargement du cours : "],
    ["the enrolled students", (c) => `/cours/${c}/inscrits`, "inscription", "Échec du chargement des inscriptions : "],
  ])("%s", async (_, chemin, table, prefixe) => {
    const { base, depots } = await baseMigree(pilote);
    const c = await coursAvecClasse(depots, ["Ana"]);
    const seance = await seanceDeTest(depots, c.cours, { date: "2025-10-06" }, "prevue");
    await useEtatApplication.getState().rafraichir(depots);
    // The data file loses a table the screen reads, after the store was filled.
    await base.execute(`DROP TABLE ${table}`);

    await afficher(depots, chemin(c.cours, encodeURIComponent(seance)), { rafraichir: false });

    const avis = await screen.findByRole("alert");
    expect(avis.textContent).toBe(
      `${prefixe}La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: ${table}`,
    );
    expect(avis.className).toBe("avis attn");
  });
});

describe("a screen whose reload fails keeps what it showed and says it dates from the last read", () => {
  it("the course workspace, reloaded by a refresh of the store", async () => {
    const { base, depots } = await baseMigree(pilote);
    const c = await coursAvecClasse(depots, ["Ana", "Bruno"]);
    await afficher(depots, `/cours/${c.cours}/etudiants`);
    const noms = () =>
      Array.from(document.querySelectorAll("tbody tr"), (tr) => tr.querySelectorAll("td")[1]?.textContent);
    await waitFor(() => expect(noms()).toEqual(["P-Ana Ana", "P-Bruno Bruno"]));
    expect(screen.queryByRole("alert")).toBeNull();
    // The store's lists still read; the course's marks no longer do.
    await base.execute("ALTER TABLE note RENAME TO note_cachee");
    await act(() => useEtatApplication.getState().rafraichir(depots));

    const avis = await screen.findByRole("alert");
    expect(avis.textContent).toBe(
      "Le fichier de données ne peut plus être lu : ce qui est affiché date de la dernière lecture réussie. " +
        "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: note",
    );
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Réseaux");
    expect(noms()).toEqual(["P-Ana Ana", "P-Bruno Bruno"]);
  });
});
