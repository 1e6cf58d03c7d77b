// The grades grid of a lecture hall of 300 in the real window, where only the
// rows in view are drawn: keys reach every row, the last row's mark is
// stored, and the screen read again from the file is the same.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, expect, it } from "vitest";
import { lire, recharger, taille } from "./donneesDeTest";
import { type Programme, attendre, avecLeFichier, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";
import type { ReferenceElement } from "./webdriver";

const racineDepot = resolve(fileURLToPath(new URL(".", import.meta.url)), "../..");
const programmes = utiliserProgrammes();
const EFFECTIF = 300;
let dossier = "";
let fichier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-grille-amphi-"));
  fichier = join(dossier, "velmor.db");
  execFileSync("bash", [join(racineDepot, "scripts/fichier-charge.sh"), "--amphi", String(EFFECTIF), fichier], {
    stdio: "ignore",
  });
}, 600_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

// The lecture hall's grades tab, once its grid has a field.
async function ouvrirLaGrille(p: Programme): Promise<void> {
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const b = [...document.querySelectorAll("nav.rail button")].find((x) => x.textContent.includes("L1 Amphi ${EFFECTIF}"));
         if (!b) return false;
         const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent === "Notes et CC");
         if (!o) { if (!window.__coursOuvert) { window.__coursOuvert = true; setTimeout(() => b.click(), 0); } return false; }
         if (o.getAttribute("aria-selected") !== "true") setTimeout(() => o.click(), 0);
         return !!document.querySelector(".grille-notes tbody input");`,
      ),
    "the lecture hall's grades",
  );
}

// The focused field's name and its row's position for a reader.
const focus = (p: Programme) =>
  p.session.executer<{ nom: string | null; rang: string | null }>(
    `const c = document.activeElement;
     return { nom: c.getAttribute("aria-label"), rang: c.closest("tr")?.getAttribute("aria-rowindex") ?? null };`,
  );

// The rows drawn, each as a teacher reads it, with its position.
const lignesDessinees = (p: Programme) =>
  p.session.executer<string[][]>(
    `return [...document.querySelectorAll(".grille-notes tbody tr:not(.espace)")].map((tr) =>
       [tr.getAttribute("aria-rowindex"), ...[...tr.cells].map((td) => td.querySelector("input")?.value ?? td.textContent)]);`,
  );

// No room of rows not drawn shows in the panel's view: a jump drew the rows
// it brought into view, some in a later frame.
const vueRemplie = (p: Programme) =>
  attendre(
    () =>
      p.session.executer<boolean>(
        `const g = document.querySelector(".grille-notes").getBoundingClientRect();
         return [...document.querySelectorAll(".grille-notes tr.espace")].every((tr) => {
           const r = tr.getBoundingClientRect();
           return r.height === 0 || r.bottom <= g.top || r.top >= g.bottom;
         });`,
      ),
    "the rows in view all drawn",
  );

const premierChamp = (p: Programme) =>
  attendre(
    () => p.session.executer<ReferenceElement | null>(`return document.querySelector(".grille-notes tbody input")`),
    "the first field",
  );

it("a lecture hall of 300: every row reached by keys, the last row's mark stored, the same screen once read again", async () => {
  const p = await programmes.lancer(avecLeFichier(fichier));
  await taille(p, 1320, 860);
  await ouvrirLaGrille(p);
  const db = `sqlite:${join(p.dossiers.application, "velmor.db")}`;

  const comptes = await p.session.executer<{ lignes: number; total: string | null }>(
    `return { lignes: document.querySelectorAll(".grille-notes tbody tr:not(.espace)").length,
              total: document.querySelector(".grille-notes table").getAttribute("aria-rowcount") };`,
  );
  // Only some rows are drawn; a reader hears how many there are.
  expect(comptes.lignes).toBeLessThan(EFFECTIF / 2);
  expect(comptes.total).toBe(String(EFFECTIF + 1));

  // Every row the focus lands on, from the first to the last by the Down arrow.
  await p.session.executer(
    `window.__rangs = new Set();
     document.querySelector(".grille-notes").addEventListener("focusin", (e) =>
       window.__rangs.add(e.target.closest("tr").getAttribute("aria-rowindex")));`,
  );
  await p.session.cliquerA(await premierChamp(p));
  expect((await focus(p)).rang).toBe("2");
  for (let n = 0; n < EFFECTIF - 1; n += 50) await p.session.taper(Touches.bas.repeat(Math.min(50, EFFECTIF - 1 - n)));
  await attendre(async () => (await focus(p)).rang === String(EFFECTIF + 1), "the focus in the last row");
  expect(await p.session.executer<number>("return window.__rangs.size")).toBe(EFFECTIF);
  const nom = (await focus(p)).nom!;
  expect(nom).toMatch(/^Évaluation 1 · .*Nom 300$/);
  // The focused last row is in view, under the grid's head.
  expect(
    await p.session.executer<boolean>(
      `const r = document.activeElement.getBoundingClientRect(), g = document.querySelector(".grille-notes").getBoundingClientRect();
       return r.top >= g.top && r.bottom <= g.bottom;`,
    ),
  ).toBe(true);

  // The last row's mark, typed and stored in the file.
  await p.session.taper("13,5" + Touches.entree);
  const etudiant = `SELECT e.id FROM etudiant e JOIN classe c ON c.id = e.classe_id
                    WHERE c.libelle = 'L1 Amphi ${EFFECTIF}' AND e.nom LIKE '%Nom ${EFFECTIF}'`;
  const evaluation = `SELECT ev.id FROM evaluation ev JOIN cours co ON co.id = ev.cours_id JOIN classe c ON c.id = co.classe_id
                      WHERE c.libelle = 'L1 Amphi ${EFFECTIF}' AND ev.libelle = 'Évaluation 1'`;
  await attendre(async () => {
    const lignes = (await lire(
      p,
      db,
      `SELECT valeur FROM note WHERE etudiant_id = (${etudiant}) AND evaluation_id = (${evaluation})`,
    )) as { valeur: number }[];
    return lignes[0]?.valeur === 13.5;
  }, "the last row's mark in the file");
  await attendre(
    async () => (await lignesDessinees(p)).some((l) => l[0] === String(EFFECTIF + 1) && l[2] === "13,5"),
    "the mark in the last row",
  );

  // A jump of many screens at once, then a screen at a frame from the top to
  // the end, as a scroll bar dragged: the rows in view come each time.
  await p.session.executer(`const g = document.querySelector(".grille-notes"); g.scrollTop = g.scrollHeight / 2;`);
  await vueRemplie(p);
  await p.session.executer(
    `const g = document.querySelector(".grille-notes"); g.scrollTop = 0; window.__finDefilement = false;
     const pas = () => { g.scrollTop += g.clientHeight;
       if (g.scrollTop + g.clientHeight < g.scrollHeight) requestAnimationFrame(pas); else window.__finDefilement = true; };
     requestAnimationFrame(pas);`,
  );
  await attendre(() => p.session.executer<boolean>("return window.__finDefilement"), "the panel at its end");
  await vueRemplie(p);
  expect((await lignesDessinees(p)).at(-1)?.[0]).toBe(String(EFFECTIF + 1));

  // Tab goes on through the rows not drawn yet: from the first field, eight
  // evaluations a row, forty rows down.
  await p.session.executer(`document.querySelector(".grille-notes").scrollTop = 0`);
  await p.session.cliquerA(await premierChamp(p));
  for (let n = 0; n < 40; n += 10) await p.session.taper(Touches.tab.repeat(80));
  await attendre(async () => (await focus(p)).rang === "42", "the focus forty rows down by Tab");
  expect((await focus(p)).nom).toMatch(/^Évaluation 1 · /);

  // The bottom of the grid, in memory, then read again from the file.
  const bas = async () => {
    await p.session.executer(
      `const g = document.querySelector(".grille-notes"); document.activeElement.blur(); g.scrollTop = g.scrollHeight;`,
    );
    await attendre(
      async () => (await lignesDessinees(p)).some((l) => l[0] === String(EFFECTIF + 1)),
      "the grid's last row drawn",
    );
    await vueRemplie(p);
    const lignes = await lignesDessinees(p);
    return lignes.filter((l) => Number(l[0]) > EFFECTIF - 10);
  };
  const avant = await bas();
  expect(avant.at(-1)?.[2]).toBe("13,5");
  await recharger(p);
  await ouvrirLaGrille(p);
  expect(await bas()).toEqual(avant);
});
