// Edits not saved in the real window: the roll call's "Fermer", the session
// sheet's back button and the window's close request ask before dropping
// them, with real clicks and keys, and go at once when nothing would be lost.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { expect, it } from "vitest";
import { cliquer, ouvrirAvecUnCours, seanceDeTest } from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { type ReferenceElement, Touches } from "./webdriver";

const programmes = utiliserProgrammes();

const question = "Quitter sans enregistrer ?";
const observations = 'textarea[placeholder="Incidents, ajustements, ce qu\'il faudra reprendre"]';

// The first button whose text, or accessible name, is `nom`, once there is one.
const bouton = (p: Programme, nom: string) =>
  attendre(
    () =>
      p.session.executer<ReferenceElement | null>(
        `return [...document.querySelectorAll("button")].find(
           (b) => b.textContent.trim() === arguments[0] || b.getAttribute("aria-label") === arguments[0]) ?? null`,
        nom,
      ),
    `the button "${nom}"`,
  );

const cliquerVraiment = async (p: Programme, nom: string) => p.session.cliquerA(await bouton(p, nom));

const questionOuverte = (p: Programme) =>
  p.session.executer<boolean>(
    "return !!document.querySelector(`[role='dialog'][aria-label='${arguments[0]}']`)",
    question,
  );

const attendreQuestion = (p: Programme, ouverte: boolean) =>
  attendre(async () => (await questionOuverte(p)) === ouverte, ouverte ? "the question" : "the question gone");

const lieuAttendu = (p: Programme, selecteur: string) =>
  attendre(() => p.session.executer<boolean>("return !!document.querySelector(arguments[0])", selecteur), selecteur);

const focalise = (p: Programme) =>
  p.session.executer<string | null>("return document.activeElement?.textContent ?? null");

const lireFichier = (p: Programme, sql: string) =>
  JSON.parse(
    execFileSync("sqlite3", ["-json", join(p.dossiers.application, "velmor.db"), sql], { encoding: "utf8" }) || "[]",
  );

// The program on a course of three students, at the roll call of today's session.
async function surLAppel(): Promise<Programme> {
  const p = await programmes.lancer();
  await ouvrirAvecUnCours(p);
  await attendre(() => cliquer(p, "Faire l'appel"), "the next session on the home screen");
  return p;
}

it("the roll call's Fermer and the sheet's back button ask first; the close request asks, then closes without saving", async () => {
  const p = await surLAppel();

  // The roll call: a changed status holds "Fermer" until the teacher agrees.
  await cliquerVraiment(p, "Ben Bello, Présent");
  await bouton(p, "Ben Bello, Absent");
  await cliquerVraiment(p, "Fermer");
  await attendreQuestion(p, true);
  await p.session.touches(Touches.echap);
  await attendreQuestion(p, false);
  expect(
    await p.session.executer<boolean>(
      `return !!document.querySelector('button.tuile[aria-label="Ben Bello, Absent"]')`,
    ),
  ).toBe(true);
  await cliquerVraiment(p, "Fermer");
  await attendreQuestion(p, true);
  await cliquerVraiment(p, "Quitter sans enregistrer");
  await attendreQuestion(p, false);

  // The class log, the session selected: its sheet, with nothing typed yet,
  // is left at once.
  await cliquerVraiment(p, "Modifier");
  await lieuAttendu(p, observations);
  await cliquerVraiment(p, "← Revenir au velmor de texte");
  await cliquerVraiment(p, "Modifier");
  expect(await questionOuverte(p)).toBe(false);

  // Typed text: the back button asks; Enter on the focused answer stays.
  await lieuAttendu(p, observations);
  await p.session.saisir(observations, "Projecteur en panne");
  await cliquerVraiment(p, "← Revenir au velmor de texte");
  await attendreQuestion(p, true);
  expect(await focalise(p)).toBe("Rester sur la page");
  await p.session.touches(Touches.entree);
  await attendreQuestion(p, false);
  expect(await p.session.executer("return document.querySelector(arguments[0]).value", observations)).toBe(
    "Projecteur en panne",
  );

  // The palette from the keyboard: Enter runs the entry, which asks, and
  // does not answer the question it opened.
  await p.session.toucheAvec(Touches.controle, "k");
  await lieuAttendu(p, "input[aria-label='Recherche']");
  await p.session.taper("sauvegarde");
  await p.session.touches(Touches.entree);
  await attendreQuestion(p, true);
  expect(await focalise(p)).toBe("Rester sur la page");
  await p.session.touches(Touches.echap);
  await attendreQuestion(p, false);
  expect(await p.session.executer("return document.querySelector(arguments[0]).value", observations)).toBe(
    "Projecteur en panne",
  );

  // The close request keeps the window and asks; staying keeps the text.
  await p.demanderFermeture();
  await attendreQuestion(p, true);
  expect(p.statut()).toBeNull();
  await cliquerVraiment(p, "Rester sur la page");
  await attendreQuestion(p, false);
  expect(await p.session.executer("return document.querySelector(arguments[0]).value", observations)).toBe(
    "Projecteur en panne",
  );

  await p.demanderFermeture();
  await attendreQuestion(p, true);
  await cliquerVraiment(p, "Quitter sans enregistrer");
  expect(await p.attendreFin()).toBe(0);
  expect(lireFichier(p, "SELECT observations, statut FROM seance")).toEqual([{ observations: "", statut: "prevue" }]);
  expect(lireFichier(p, "SELECT count(*) AS n FROM presence")).toEqual([{ n: 0 }]);
  expect(lireFichier(p, `SELECT count(*) AS n FROM seance WHERE id = '${seanceDeTest}'`)).toEqual([{ n: 1 }]);
});

it("the close request on a sheet without edits closes at once", async () => {
  const p = await surLAppel();
  await cliquerVraiment(p, "Fermer");
  await cliquerVraiment(p, "Modifier");
  await lieuAttendu(p, observations);
  await p.demanderFermeture();
  expect(await p.attendreFin()).toBe(0);
});
