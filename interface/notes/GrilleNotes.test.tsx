// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, verrouillerEcriture } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { OngletNotes } from "./OngletNotes";
import {
  afficherOnglet,
  appels,
  bloc,
  champ,
  coursAvecEtudiants,
  evaluationDeTest,
  notesStockees,
  retenirNotes,
} from "../test/notes/notesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

function afficher(depots: Depots, cours: number) {
  return afficherOnglet(depots, cours, (c) => (
    <OngletNotes donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} noter={c.noter} />
  ));
}

const ligne = (nom: string) => screen.getByRole("cell", { name: nom }).closest("tr")!;
const cellules = (nom: string) => Array.from(ligne(nom).querySelectorAll("td")).map((td) => td.textContent);

// Two students, one evaluation out of 20.
async function coursSimple(noms = ["Ana", "Ben"]) {
  const { chemin, depots } = await baseMigree(pilote);
  const { cours, etudiants } = await coursAvecEtudiants(depots, noms);
  const ds = await evaluationDeTest(depots, cours, "DS1");
  return { chemin, depots, cours, etudiants, ds };
}

describe("GrilleNotes", () => {
  it("the headings and a student's cells", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana", "Ben"]);
    const [ana, ben] = etudiants as [number, number];
    const ds = await evaluationDeTest(depots, cours, "DS1", 20, 2);
    const tp = await evaluationDeTest(depots, cours, "TP", 10, 1.5);
    await depots.notes.enregistrer(ds, ana, 14);
    await depots.notes.enregistrer(tp, ana, 7.5);
    await appels(depots, cours, [[[ana, "present"]], [[ana, "retard"]]]);
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: ana,
      seanceId: null,
      valeur: -0.5,
      motif: "Bavardage",
      date: "2025-10-02",
    });
    afficher(depots, cours);
    await screen.findByRole("table");
    expect(document.querySelector("table")!.className).toBe("serree");
    expect(Array.from(document.querySelectorAll("th")).map((th) => th.textContent)).toEqual([
      "Étudiant",
      "DS1coef 2 · /20",
      "TPcoef 1,5 · /10",
      "Moyenne",
      "Présence",
      "Bonus",
      "CC final",
    ]);
    // (14×2 + 15×1.5) / 3.5 = 14.43; 1.5 of 2 credited: 3.75 points.
    expect(cellules("P-Ana Ana").slice(3)).toEqual(["14,43", "+3,75", "\u22120,50", "17,68"]);
    expect(champ("DS1 · P-Ana Ana").value).toBe("14");
    expect(champ("TP · P-Ana Ana").value).toBe("7,5");
    expect(cellules("P-Ben Ben").slice(3)).toEqual(["—", "—", "—", "0,00"]);
    expect(ligne("P-Ben Ben").querySelector("td:nth-child(4) span.fin")!.textContent).toBe("—");
    expect(ligne("P-Ana Ana").getAttribute("aria-selected")).toBe("true");
    expect(ligne("P-Ben Ben").getAttribute("aria-selected")).toBe("false");
    expect(ben).toBeGreaterThan(0);
  });

  it("four evaluations: the grid takes the full width", async () => {
    const { depots, cours } = await coursSimple();
    for (const l of ["DS2", "DS3", "DS4"]) await evaluationDeTest(depots, cours, l);
    afficher(depots, cours);
    expect((await screen.findByRole("table")).className).toBe("");
  });

  it("12,5 then Enter saves 12.5, moves to the next student and selects their text", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple();
    await depots.notes.enregistrer(ds, etudiants[1]!, 9);
    const utilisateur = afficher(depots, cours);
    await utilisateur.click(await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" }));
    await utilisateur.keyboard("12,5{Enter}");
    const suivant = champ("DS1 · P-Ben Ben");
    expect(document.activeElement).toBe(suivant);
    expect([suivant.selectionStart, suivant.selectionEnd]).toEqual([0, 1]);
    expect(ligne("P-Ben Ben").getAttribute("aria-selected")).toBe("true");
    await waitFor(() => expect(cellules("P-Ana Ana")[2]).toBe("12,50"));
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=12.5`, `${ds}/${etudiants[1]}=9`]);
    expect(champ("DS1 · P-Ana Ana").value).toBe("12,5");
  });

  it.each<[string, number | null]>([
    ["21", null],
    ["abc", null],
    ["1e999", null],
    ["20", 20],
    ["0", 0],
    ["-0", 0],
    [" 7,25 ", 7.25],
  ])('"%s" on leaving the field: %s', async (texte, stockee) => {
    const { depots, cours, etudiants, ds } = await coursSimple();
    const utilisateur = afficher(depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" })) as HTMLInputElement;
    await utilisateur.type(saisie, texte);
    await utilisateur.tab();
    if (stockee === null) {
      expect(saisie.getAttribute("aria-invalid")).toBe("true");
      expect(saisie.className).toBe("inp num petite err");
      expect(saisie.title).toBe("Hors barème (0 à 20) — non enregistrée");
      expect(saisie.value).toBe(texte);
      // Another commit goes through the same queue: once stored, this one would be too.
      await utilisateur.type(champ("DS1 · P-Ben Ben"), "3{Enter}");
      await waitFor(() => expect(cellules("P-Ben Ben")[2]).toBe("3,00"));
      expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[1]}=3`]);
    } else {
      await waitFor(() => expect(cellules("P-Ana Ana")[2]).not.toBe("—"));
      expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=${stockee}`]);
      expect(saisie.getAttribute("aria-invalid")).toBe("false");
      expect(saisie.title).toBe("");
    }
  });

  it("a mark the file refuses keeps its cell flagged with the French cause and the typed text; leaving and re-entering writes it and clears the flag", async () => {
    const { chemin, depots, cours, etudiants, ds } = await coursSimple();
    const utilisateur = afficher(depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" })) as HTMLInputElement;
    const liberer = await verrouillerEcriture(chemin);
    await utilisateur.click(saisie);
    await utilisateur.keyboard("13{Enter}");
    const cause =
      "Le fichier de données est occupé par un autre programme : réessayez dans un instant. Détail : error returned from database: (code: 5) database is locked";
    await waitFor(() => expect(saisie.getAttribute("aria-invalid")).toBe("true"));
    expect(saisie.className).toBe("inp num petite err");
    expect(saisie.title).toBe(`Non enregistrée : ${cause}`);
    expect(saisie.value).toBe("13");
    expect(cellules("P-Ana Ana")[2]).toBe("—");
    // Under the grid, in the same panel.
    const notice = document.querySelector(".grille-notes + div > .avis.attn")!;
    expect(notice.textContent).toBe(`Note de P-Ana Ana en DS1 non enregistrée : ${cause}`);
    expect(await notesStockees(depots, cours)).toEqual([]);

    await liberer();
    await utilisateur.click(saisie);
    await utilisateur.tab();
    await waitFor(() => expect(saisie.getAttribute("aria-invalid")).toBe("false"));
    expect(saisie.className).toBe("inp num petite");
    expect(saisie.title).toBe("");
    expect(document.querySelector(".avis.attn")).toBeNull();
    await waitFor(() => expect(cellules("P-Ana Ana")[2]).toBe("13,00"));
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=13`]);
  });

  it("the stored mark typed again with a point shows with a comma", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple();
    await depots.notes.enregistrer(ds, etudiants[0]!, 15.5);
    const utilisateur = afficher(depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" })) as HTMLInputElement;
    expect(saisie.value).toBe("15,5");
    await utilisateur.clear(saisie);
    await utilisateur.type(saisie, "15.5");
    await utilisateur.tab();
    expect(saisie.value).toBe("15,5");
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=15.5`]);
  });

  it("a corrected text clears the error", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple();
    const utilisateur = afficher(depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" })) as HTMLInputElement;
    await utilisateur.type(saisie, "21{Enter}");
    expect(saisie.getAttribute("aria-invalid")).toBe("true");
    await utilisateur.clear(saisie);
    await utilisateur.type(saisie, "19{Enter}");
    expect(saisie.getAttribute("aria-invalid")).toBe("false");
    await waitFor(async () => expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=19`]));
  });

  it("emptying a field with a mark deletes the mark; an unchanged text writes nothing", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple();
    const [ana, ben] = etudiants as [number, number];
    await depots.notes.enregistrer(ds, ana, 11);
    await depots.notes.enregistrer(ds, ben, 8);
    const utilisateur = afficher(depots, cours);
    const saisieAna = await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" });
    // Changed behind the screen: leaving Ben's field untouched must not write 8 back.
    await depots.notes.enregistrer(ds, ben, 15);
    await utilisateur.click(champ("DS1 · P-Ben Ben"));
    await utilisateur.click(saisieAna);
    await utilisateur.clear(saisieAna);
    await utilisateur.tab();
    await waitFor(() => expect(cellules("P-Ana Ana")[2]).toBe("—"));
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${ben}=15`]);
  });

  it("emptying a field without a mark saves nothing", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple();
    const utilisateur = afficher(depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" })) as HTMLInputElement;
    // Stored behind the screen: a deletion sent for the emptied field would remove it.
    await depots.notes.enregistrer(ds, etudiants[0]!, 6);
    await utilisateur.type(saisie, " ");
    await utilisateur.tab();
    expect(saisie.getAttribute("aria-invalid")).toBe("false");
    await utilisateur.type(champ("DS1 · P-Ben Ben"), "4{Enter}");
    await waitFor(() => expect(cellules("P-Ben Ben")[2]).toBe("4,00"));
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=6`, `${ds}/${etudiants[1]}=4`]);
  });

  it.each([
    ["{Enter}", "P-Ben Ben"],
    ["{ArrowDown}", "P-Ben Ben"],
    ["{ArrowUp}", "P-Ana Ana"],
  ])("%s at the end of the list saves without moving", async (touche, nom) => {
    const { depots, cours, etudiants, ds } = await coursSimple();
    const utilisateur = afficher(depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: `DS1 · ${nom}` })) as HTMLInputElement;
    await utilisateur.click(saisie);
    await utilisateur.keyboard(`5${touche}`);
    expect(document.activeElement).toBe(saisie);
    const etudiant = nom === "P-Ana Ana" ? etudiants[0] : etudiants[1];
    await waitFor(async () => expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiant}=5`]));
  });

  it("the Up arrow moves up one student in the same evaluation", async () => {
    const { depots, cours } = await coursSimple(["Ana", "Ben", "Cyr"]);
    await evaluationDeTest(depots, cours, "TP");
    const utilisateur = afficher(depots, cours);
    await utilisateur.click(await screen.findByRole("textbox", { name: "TP · P-Cyr Cyr" }));
    await utilisateur.keyboard("{ArrowUp}");
    expect(document.activeElement).toBe(champ("TP · P-Ben Ben"));
    await utilisateur.tab();
    expect(document.activeElement).toBe(champ("DS1 · P-Cyr Cyr"));
  });

  it("two marks typed before the first save ends are both stored, in order", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple(["Ana", "Ben", "Cyr"]);
    const retenue = retenirNotes(depots);
    const utilisateur = afficher(retenue.depots, cours);
    await utilisateur.click(await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" }));
    await utilisateur.keyboard("12{Enter}15{Enter}");
    // The second waits in the list: only the first save has started.
    expect(retenue.retenues).toHaveLength(1);
    await utilisateur.keyboard("8{ArrowUp}");
    await waitFor(async () => {
      retenue.liberer();
      expect(await notesStockees(depots, cours)).toHaveLength(3);
    });
    expect(await notesStockees(depots, cours)).toEqual([
      `${ds}/${etudiants[0]}=12`,
      `${ds}/${etudiants[1]}=15`,
      `${ds}/${etudiants[2]}=8`,
    ]);
    await waitFor(() => expect(cellules("P-Cyr Cyr")[2]).toBe("8,00"));
  });

  it("two values of the same field before the first save ends: the last one typed stays", async () => {
    const { depots, cours, etudiants, ds } = await coursSimple();
    const retenue = retenirNotes(depots);
    const utilisateur = afficher(retenue.depots, cours);
    const saisie = (await screen.findByRole("textbox", { name: "DS1 · P-Ana Ana" })) as HTMLInputElement;
    await utilisateur.click(saisie);
    await utilisateur.keyboard("12{ArrowUp}");
    await utilisateur.clear(saisie);
    await utilisateur.keyboard("14{ArrowUp}");
    await waitFor(async () => {
      retenue.liberer();
      expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=14`]);
    });
    await waitFor(() => expect(cellules("P-Ana Ana")[2]).toBe("14,00"));
    expect(retenue.retenues).toHaveLength(0);
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=14`]);
  });

  it("a click on a row selects it and shows its detail", async () => {
    const { depots, cours } = await coursSimple();
    const utilisateur = afficher(depots, cours);
    await screen.findByRole("table");
    await utilisateur.click(screen.getByRole("cell", { name: "P-Ben Ben" }));
    expect(ligne("P-Ben Ben").getAttribute("aria-selected")).toBe("true");
    expect(ligne("P-Ana Ana").getAttribute("aria-selected")).toBe("false");
    expect(within(bloc("Détail du calcul")).getByRole("heading", { level: 3 }).textContent).toBe("P-Ben Ben");
  });
});
