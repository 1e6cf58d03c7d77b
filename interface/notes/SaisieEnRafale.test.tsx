// @vitest-environment jsdom
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { OngletNotes } from "./OngletNotes";
import {
  afficherOnglet,
  bouton,
  champ,
  coursAvecEtudiants,
  evaluationDeTest,
  notesStockees,
  retenirNotes,
} from "../test/notes/notesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const titre = () => document.querySelector("section.bloc > header > .lab")!.textContent;
const nomAffiche = () => screen.getByRole("heading", { level: 1 }).textContent;

async function ouvrirRafale(noms: readonly string[], evaluations: readonly string[]) {
  const { depots } = await baseMigree(pilote);
  const { cours, etudiants } = await coursAvecEtudiants(depots, noms);
  const ids: number[] = [];
  for (const libelle of evaluations) ids.push(await evaluationDeTest(depots, cours, libelle));
  const utilisateur = afficherOnglet(depots, cours, (c) => (
    <OngletNotes donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} noter={c.noter} />
  ));
  await utilisateur.click(await screen.findByRole("button", { name: "Saisie en rafale" }));
  return { depots, cours, etudiants, ids, utilisateur };
}

const selectionComplete = (e: HTMLInputElement) =>
  expect([e.selectionStart, e.selectionEnd]).toEqual([0, e.value.length]);

describe("SaisieEnRafale", () => {
  it("the title, the student, the fields, the buttons and the help; the focus in the first field", async () => {
    const { depots, cours, etudiants, ids } = await baseMigree(pilote).then(async ({ depots }) => {
      const r = await coursAvecEtudiants(depots, ["Ana", "Ben", "Cyr"]);
      const ds = await evaluationDeTest(depots, r.cours, "DS1", 20, 2);
      const tp = await depots.evaluations.creer(r.cours, { libelle: "TP", type: "TP", coefficient: 0.5, bareme: 10 });
      return { depots, ...r, ids: [ds, tp] };
    });
    await depots.notes.enregistrer(ids[0]!, etudiants[0]!, 13.5);
    const utilisateur = afficherOnglet(depots, cours, (c) => (
      <OngletNotes donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} noter={c.noter} />
    ));
    await utilisateur.click(await screen.findByRole("button", { name: "Saisie en rafale" }));
    expect(titre()).toBe("Saisie en rafale · 1 sur 3");
    expect(document.querySelector(".corps .lab")!.textContent).toBe("Étudiant n°01");
    expect(nomAffiche()).toBe("P-Ana Ana");
    expect(screen.getByRole("heading", { level: 1 }).querySelector(".stab")!.textContent).toBe("P-Ana Ana");
    expect(Array.from(document.querySelectorAll(".champ > .lab")).map((l) => l.textContent)).toEqual([
      "DS1 · coef 2 · sur 20",
      "TP · coef 0,5 · sur 10",
    ]);
    expect(screen.getAllByRole("textbox").map((c) => c.getAttribute("aria-label"))).toEqual([
      "P-Ana Ana — DS1 · coef 2 · sur 20",
      "P-Ana Ana — TP · coef 0,5 · sur 10",
    ]);
    const premier = champ("P-Ana Ana — DS1 · coef 2 · sur 20");
    expect(premier.value).toBe("13,5");
    expect(premier.getAttribute("style")).toContain("font-size: 22px");
    expect(document.activeElement).toBe(premier);
    selectionComplete(premier);
    expect(bouton("← Précédent").disabled).toBe(true);
    expect(bouton("Suivant →").disabled).toBe(false);
    expect(document.querySelector(".corps p.fin")!.textContent).toBe(
      "Pensé pour saisir depuis une pile de copies sans quitter le clavier : Tab puis ↵.↵ sur la dernière note passe à l'étudiant suivant.",
    );
    expect(Array.from(document.querySelectorAll(".corps p.fin .kbd")).map((k) => k.textContent)).toEqual([
      "Tab",
      "↵",
      "↵",
    ]);
    expect(document.querySelector("table")).toBeNull();
  });

  it("names each field after its student and says each move in a polite live region", async () => {
    const { utilisateur } = await ouvrirRafale(["Ana", "Ben", "Cyr"], ["DS1", "TP"]);
    const annonce = () => document.querySelector('[aria-live="polite"]')!;
    const noms = () => screen.getAllByRole("textbox").map((c) => c.getAttribute("aria-label"));
    expect(annonce().textContent).toBe("P-Ana Ana, 1 sur 3");
    expect(noms()).toEqual(["P-Ana Ana — DS1 · coef 1 · sur 20", "P-Ana Ana — TP · coef 1 · sur 20"]);
    await utilisateur.keyboard("{Tab}{Enter}");
    await waitFor(() => expect(annonce().textContent).toBe("P-Ben Ben, 2 sur 3"));
    expect(noms()).toEqual(["P-Ben Ben — DS1 · coef 1 · sur 20", "P-Ben Ben — TP · coef 1 · sur 20"]);
    expect(document.activeElement).toBe(champ("P-Ben Ben — DS1 · coef 1 · sur 20"));
    await utilisateur.click(bouton("Suivant →"));
    await waitFor(() => expect(annonce().textContent).toBe("P-Cyr Cyr, 3 sur 3"));
    // Up on the last field goes back.
    await utilisateur.keyboard("{Tab}{ArrowUp}");
    await waitFor(() => expect(annonce().textContent).toBe("P-Ben Ben, 2 sur 3"));
    // One region only, so that a move is said once.
    expect(document.querySelectorAll('[aria-live="polite"]')).toHaveLength(1);
  });

  it("one evaluation: Enter saves and moves to the next student; on the last one, saves and stays", async () => {
    const { depots, cours, etudiants, ids, utilisateur } = await ouvrirRafale(["Ana", "Ben"], ["DS1"]);
    await utilisateur.keyboard("11{Enter}");
    // The move waits for the write of 11.
    await waitFor(() => expect(nomAffiche()).toBe("P-Ben Ben"));
    expect(titre()).toBe("Saisie en rafale · 2 sur 2");
    expect(bouton("Suivant →").disabled).toBe(true);
    const champBen = champ("P-Ben Ben — DS1 · coef 1 · sur 20");
    expect(document.activeElement).toBe(champBen);
    expect(champBen.value).toBe("");
    await utilisateur.keyboard("9{Enter}");
    expect(nomAffiche()).toBe("P-Ben Ben");
    await waitFor(async () =>
      expect(await notesStockees(depots, cours)).toEqual([
        `${ids[0]}/${etudiants[0]}=11`,
        `${ids[0]}/${etudiants[1]}=9`,
      ]),
    );
  });

  it("two evaluations: Tab saves the first field, Enter on the second moves to the next student, the focus in their first field", async () => {
    const { depots, cours, etudiants, ids, utilisateur } = await ouvrirRafale(["Ana", "Ben"], ["DS1", "TP"]);
    const [ana] = etudiants as [number, number];
    await utilisateur.keyboard("12{Tab}");
    await waitFor(async () => expect(await notesStockees(depots, cours)).toEqual([`${ids[0]}/${ana}=12`]));
    expect(nomAffiche()).toBe("P-Ana Ana");
    // Enter on a field other than the last commits and stays.
    await utilisateur.keyboard("{Shift>}{Tab}{/Shift}15{Enter}");
    expect(nomAffiche()).toBe("P-Ana Ana");
    await utilisateur.tab();
    await utilisateur.keyboard("8{Enter}");
    await waitFor(() => expect(nomAffiche()).toBe("P-Ben Ben"));
    const premier = champ("P-Ben Ben — DS1 · coef 1 · sur 20");
    await waitFor(() => expect(document.activeElement).toBe(premier));
    expect(premier.value).toBe("");
    await waitFor(async () =>
      expect(await notesStockees(depots, cours)).toEqual([`${ids[0]}/${ana}=15`, `${ids[1]}/${ana}=8`]),
    );
  });

  it("a slow save landing in memory does not overwrite the mark being typed again", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana", "Ben"]);
    const ds = await evaluationDeTest(depots, cours, "DS1");
    await evaluationDeTest(depots, cours, "TP");
    const retenue = retenirNotes(depots);
    const utilisateur = afficherOnglet(retenue.depots, cours, (c) => (
      <OngletNotes donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} noter={c.noter} />
    ));
    await utilisateur.click(await screen.findByRole("button", { name: "Saisie en rafale" }));
    await utilisateur.keyboard("12{Tab}{Shift>}{Tab}{/Shift}1");
    // The save of 12 ends, and lands in the course while "1" is being typed.
    await waitFor(async () => {
      retenue.liberer();
      expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=12`]);
    });
    const premier = champ("P-Ana Ana — DS1 · coef 1 · sur 20");
    expect(premier.value).toBe("1");
    await utilisateur.keyboard("5{Enter}");
    await waitFor(async () => {
      retenue.liberer();
      expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=15`]);
    });
  });

  it("Enter without a change or the Up arrow on an empty last field leaves the others' marks alone", async () => {
    const { depots, cours, etudiants, ids, utilisateur } = await ouvrirRafale(["Ana", "Ben", "Cyr"], ["DS1"]);
    const [ana, ben] = etudiants as [number, number];
    await depots.notes.enregistrer(ids[0]!, ben, 14);
    await depots.notes.enregistrer(ids[0]!, ana, 6);
    // The screen still shows Ana without mark: the empty field commits nothing.
    await utilisateur.keyboard("{Enter}");
    expect(nomAffiche()).toBe("P-Ben Ben");
    await utilisateur.keyboard("{ArrowDown}");
    expect(nomAffiche()).toBe("P-Cyr Cyr");
    await utilisateur.keyboard("{ArrowUp}{ArrowUp}");
    expect(nomAffiche()).toBe("P-Ana Ana");
    expect(bouton("← Précédent").disabled).toBe(true);
    await utilisateur.keyboard("{ArrowUp}");
    expect(nomAffiche()).toBe("P-Ana Ana");
    expect(await notesStockees(depots, cours)).toEqual([`${ids[0]}/${ana}=6`, `${ids[0]}/${ben}=14`]);
  });

  it('"Suivant →" saves the text typed for the student it leaves; "← Précédent" goes back', async () => {
    const { depots, cours, etudiants, ids, utilisateur } = await ouvrirRafale(["Ana", "Ben"], ["DS1"]);
    await utilisateur.keyboard("7,5");
    await utilisateur.click(bouton("Suivant →"));
    await waitFor(() => expect(nomAffiche()).toBe("P-Ben Ben"));
    await waitFor(() => expect(document.activeElement).toBe(champ("P-Ben Ben — DS1 · coef 1 · sur 20")));
    await waitFor(async () => expect(await notesStockees(depots, cours)).toEqual([`${ids[0]}/${etudiants[0]}=7.5`]));
    await utilisateur.click(bouton("← Précédent"));
    expect(nomAffiche()).toBe("P-Ana Ana");
    await waitFor(() => expect(champ("P-Ana Ana — DS1 · coef 1 · sur 20").value).toBe("7,5"));
  });

  it("a mark outside the scale stays flagged invalid, is not saved, and Enter does not change student", async () => {
    const { depots, cours, utilisateur } = await ouvrirRafale(["Ana", "Ben"], ["DS1"]);
    await utilisateur.keyboard("25{Enter}");
    expect(nomAffiche()).toBe("P-Ana Ana");
    const saisie = champ("P-Ana Ana — DS1 · coef 1 · sur 20");
    expect(saisie.title).toBe("Hors barème (0 à 20) — non enregistrée");
    expect(saisie.getAttribute("aria-invalid")).toBe("true");
    await utilisateur.click(bouton("Suivant →"));
    expect(await notesStockees(depots, cours)).toEqual([]);
  });

  it("a mark the file refuses keeps rapid entry on that student with the cause under the field; once written, Enter moves on", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana", "Ben"]);
    const ds = await evaluationDeTest(depots, cours, "DS1");
    // A trigger refuses the write inside SQLite, as a file that cannot take
    // it would; no French cause is known for its text, so it is shown as the
    // host gives it.
    await base.execute("CREATE TRIGGER refus BEFORE INSERT ON note BEGIN SELECT RAISE(ABORT, 'note refusée'); END");
    const retenue = retenirNotes(depots);
    const utilisateur = afficherOnglet(retenue.depots, cours, (c) => (
      <OngletNotes donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} noter={c.noter} />
    ));
    await utilisateur.click(await screen.findByRole("button", { name: "Saisie en rafale" }));
    await utilisateur.keyboard("11{Enter}");
    const saisie = champ("P-Ana Ana — DS1 · coef 1 · sur 20");
    // While the write is held, the student stays and the fields take no key.
    expect(saisie.readOnly).toBe(true);
    retenue.liberer();
    await waitFor(() => expect(saisie.getAttribute("aria-invalid")).toBe("true"));
    const cause =
      "La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) note refusée";
    expect(saisie.closest(".champ")!.querySelector(".aide.err")!.textContent).toBe(`Non enregistrée : ${cause}`);
    expect(saisie.title).toBe(`Non enregistrée : ${cause}`);
    expect(nomAffiche()).toBe("P-Ana Ana");
    expect(saisie.value).toBe("11");
    expect(saisie.readOnly).toBe(false);
    // "Suivant →" does not leave the refused mark behind either: its blur
    // writes 11 again, refused again.
    await utilisateur.click(bouton("Suivant →"));
    expect(saisie.readOnly).toBe(true);
    retenue.liberer();
    await waitFor(() => expect(saisie.readOnly).toBe(false));
    expect(nomAffiche()).toBe("P-Ana Ana");
    expect(saisie.title).toBe(`Non enregistrée : ${cause}`);

    await base.execute("DROP TRIGGER refus");
    await utilisateur.clear(saisie);
    await utilisateur.type(saisie, "12{Enter}");
    await waitFor(() => {
      retenue.liberer();
      expect(nomAffiche()).toBe("P-Ben Ben");
    });
    expect(await notesStockees(depots, cours)).toEqual([`${ds}/${etudiants[0]}=12`]);
    await utilisateur.click(bouton("← Précédent"));
    const revue = champ("P-Ana Ana — DS1 · coef 1 · sur 20");
    await waitFor(() => expect(revue.value).toBe("12"));
    expect(revue.getAttribute("aria-invalid")).toBe("false");
    expect(document.querySelector(".aide.err")).toBeNull();
  });

  it('"Revenir à la grille" keeps the selection; opening again starts from the first student', async () => {
    const { utilisateur } = await ouvrirRafale(["Ana", "Ben", "Cyr"], ["DS1"]);
    await utilisateur.click(bouton("Revenir à la grille"));
    await utilisateur.click(screen.getByRole("cell", { name: "P-Cyr Cyr" }));
    await utilisateur.click(bouton("Saisie en rafale"));
    await utilisateur.click(bouton("Suivant →"));
    expect(titre()).toBe("Saisie en rafale · 2 sur 3");
    await utilisateur.click(bouton("Revenir à la grille"));
    expect(screen.getByRole("cell", { name: "P-Cyr Cyr" }).closest("tr")!.getAttribute("aria-selected")).toBe("true");
    await utilisateur.click(bouton("Saisie en rafale"));
    expect(titre()).toBe("Saisie en rafale · 1 sur 3");
  });
});
