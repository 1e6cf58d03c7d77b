// A lecture hall of some thousands in the real window: the start, the course
// workspace, « Notes et CC », a session's roll call and the class's student
// list each open, the page keeps answering in between, and the host's
// watchdog never reloads it. The figures at 100 000 are the benchmark's
// (bench/centMille.mesure.ts).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, expect, it } from "vitest";
import { cliquer, cliquerRail, ouvrirLaClasse, taille } from "./donneesDeTest";
import { type Programme, attendre, avecLeFichier, utiliserProgrammes } from "./programme";

const racineDepot = resolve(fileURLToPath(new URL(".", import.meta.url)), "../..");
const programmes = utiliserProgrammes();
const EFFECTIF = 3000;
const classe = `L1 Amphi ${EFFECTIF}`;
let dossier = "";
let fichier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-amphi-milliers-"));
  fichier = join(dossier, "velmor.db");
  execFileSync("bash", [join(racineDepot, "scripts/fichier-charge.sh"), "--amphi", String(EFFECTIF), fichier], {
    stdio: "ignore",
  });
}, 600_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const vrai = (p: Programme, expression: string, quoi: string) =>
  attendre(() => p.session.executer<boolean>(`return !!(${expression})`), quoi);

// The tab whose text starts with `texte`, pressed until it is the selected one.
const choisirOnglet = (p: Programme, texte: string, fini: string) =>
  attendre(
    () =>
      p.session.executer<boolean>(
        `const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent.trim().startsWith(arguments[0]));
         if (!o) return false;
         if (o.getAttribute("aria-selected") !== "true") { setTimeout(() => o.click(), 0); return false; }
         return !!(${fini});`,
        texte,
      ),
    `the tab ${texte}`,
  );

const rechargee = (p: Programme) => /the page has not answered/.test(readFileSync(join(p.dossier, "stderr"), "utf8"));

it("a lecture hall of 3 000: every screen opens in the same page, which the watchdog never reloads", async () => {
  const p = await programmes.lancer(avecLeFichier(fichier));
  await taille(p, 1320, 860);
  await vrai(p, "document.querySelector('nav.rail')", "the rail");
  // A reload would drop it.
  await p.session.executer("window.__memePage = true");

  await cliquerRail(p, classe);
  await choisirOnglet(p, "Velmor de texte", `document.querySelector("tr.ligne-active")`);
  await choisirOnglet(p, "Notes et CC", `document.querySelector("table input")`);
  const lignesGrille = await p.session.executer<string | null>(
    `return document.querySelector("table[aria-rowcount]")?.getAttribute("aria-rowcount") ?? null`,
  );
  expect(lignesGrille).toBe(String(EFFECTIF + 1));

  await choisirOnglet(p, "Velmor de texte", `document.querySelector("tr.ligne-active")`);
  await p.session.executer(`setTimeout(() => document.querySelector("tr.ligne-active").click(), 0)`);
  await attendre(() => cliquer(p, "Modifier"), "the session's panel");
  await attendre(
    async () => (await cliquer(p, "Corriger l'appel")) || cliquer(p, "Faire l'appel"),
    "the roll call's button",
  );
  await vrai(p, `document.querySelector("button.tuile")`, "the roll call's tiles");
  await attendre(() => cliquer(p, "Fermer"), "the roll call's close");

  await ouvrirLaClasse(p, classe);
  await vrai(p, `document.querySelectorAll("tbody tr").length > 1`, "the class's students");

  expect(await p.session.executer<boolean>("return window.__memePage === true")).toBe(true);
  expect(rechargee(p)).toBe(false);
}, 300_000);
