// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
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
    expect(avis.textContent).toBe(`${prefixe}error returned from database: (code: 1) no such table: ${table}`);
    expect(avis.className).toBe("avis attn");
  });
});
