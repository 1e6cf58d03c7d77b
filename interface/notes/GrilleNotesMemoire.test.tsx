// @vitest-environment jsdom
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { baseMigree, verrouillerEcriture } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { OngletNotes } from "./OngletNotes";
import {
  afficherOnglet,
  appels,
  champ,
  coursAvecEtudiants,
  evaluationDeTest,
  notesStockees,
} from "../test/notes/notesDeTest";

// The names of the mark fields drawn, in drawing order.
const dessines = vi.hoisted(() => ({ noms: [] as string[] }));
vi.mock("./SaisieNote", async (original) => {
  const module = await original<typeof import("./SaisieNote")>();
  return {
    ...module,
    SaisieNote: (p: Parameters<typeof module.SaisieNote>[0]) => {
      dessines.noms.push(p.libelle ?? "");
      return module.SaisieNote(p);
    },
  };
});

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

function afficher(depots: Depots, cours: number) {
  return afficherOnglet(depots, cours, (c) => (
    <OngletNotes donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} noter={c.noter} />
  ));
}

const ligne = (nom: string) => screen.getByRole("cell", { name: nom }).closest("tr")!;
const resultatsDe = (nom: string) => Array.from(ligne(nom).querySelectorAll("td.resultat")).map((td) => td.textContent);

// Every row as a teacher reads it (name, fields, results), and the notes under the grid.
function ecran() {
  const lignes = Array.from(document.querySelectorAll(".grille-notes tbody tr:not(.espace)")).map((tr) =>
    Array.from(tr.querySelectorAll("td")).map((td) => td.querySelector("input")?.value ?? td.textContent),
  );
  const sous = Array.from(document.querySelectorAll("[aria-live=polite] .fin")).map((e) => e.textContent);
  return { lignes, sous };
}

const noms = Array.from({ length: 20 }, (_, i) => `E${String(i + 1).padStart(2, "0")}`);

describe("GrilleNotes, marks kept in memory", () => {
  it("one saved mark draws only its own row again", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, noms);
    const ds = await evaluationDeTest(depots, cours, "DS1");
    await evaluationDeTest(depots, cours, "TP");
    const utilisateur = afficher(depots, cours);
    await utilisateur.click(await screen.findByRole("textbox", { name: "DS1 · P-E03 E03" }));
    await utilisateur.keyboard("12");
    dessines.noms.length = 0;
    // Tab stays in the row: the selection does not move.
    await utilisateur.tab();
    await waitFor(() => expect(resultatsDe("P-E03 E03")[0]).toBe("12,00"));
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[2]}=12`]);
    expect(dessines.noms.length).toBeGreaterThan(0);
    expect(new Set(dessines.noms.map((n) => n.split(" · ")[1]))).toEqual(new Set(["P-E03 E03"]));
  });

  it("the screen after marks saved equals the screen read again from the file", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, noms.slice(0, 6));
    const [a, b, c] = etudiants as [number, number, number];
    const ds = await evaluationDeTest(depots, cours, "DS1", 20, 2);
    const tp = await evaluationDeTest(depots, cours, "TP", 10, 1);
    await depots.notes.enregistrer(ds, a, 9);
    await depots.notes.enregistrer(tp, b, 4);
    await appels(depots, cours, [
      [
        [a, "present"],
        [b, "absent"],
        [c, "retard"],
      ],
    ]);
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: c,
      seanceId: null,
      valeur: 1,
      motif: "Oral",
      date: "2025-10-02",
    });
    const utilisateur = afficher(depots, cours);
    await utilisateur.click(await screen.findByRole("textbox", { name: "DS1 · P-E01 E01" }));
    // A changed mark, a new one, a removed one.
    await utilisateur.keyboard("15,5{Enter}17{Enter}");
    await utilisateur.click(champ("TP · P-E02 E02"));
    await utilisateur.keyboard("{Backspace}{Enter}");
    await waitFor(async () =>
      expect(await notesStockees(depots, cours)).toEqual([`${ds}/${a}=15.5`, `${ds}/${b}=17`].sort()),
    );
    await waitFor(() => expect(resultatsDe("P-E02 E02")[0]).toBe("17,00"));
    const enMemoire = ecran();
    cleanup();

    afficher(depots, cours);
    await screen.findByRole("textbox", { name: "DS1 · P-E01 E01" });
    expect(ecran()).toEqual(enMemoire);
  });

  it("a refused write leaves the row's results as they were, in memory and in the file", async () => {
    const { chemin, depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, noms.slice(0, 3));
    const ds = await evaluationDeTest(depots, cours, "DS1");
    await depots.notes.enregistrer(ds, etudiants[0]!, 10);
    const utilisateur = afficher(depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: "DS1 · P-E01 E01" })) as HTMLInputElement;
    const avant = resultatsDe("P-E01 E01");
    expect(avant[0]).toBe("10,00");
    const liberer = await verrouillerEcriture(chemin);
    await utilisateur.click(saisie);
    await utilisateur.keyboard("15{Enter}");
    await waitFor(() => expect(saisie.getAttribute("aria-invalid")).toBe("true"));
    expect(saisie.title).toMatch(/^Non enregistrée : /);
    expect(saisie.value).toBe("15");
    expect(resultatsDe("P-E01 E01")).toEqual(avant);
    await liberer();
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=10`]);
    cleanup();

    afficher(depots, cours);
    expect(((await screen.findByRole("textbox", { name: "DS1 · P-E01 E01" })) as HTMLInputElement).value).toBe("10");
    expect(resultatsDe("P-E01 E01")).toEqual(avant);
  });
});
