// Prints the longest task the page's main thread ran while the real program,
// under Xvfb, goes over a heavy teacher's year: every screen of the rail and
// every tab of its courses, every document of the export dialog in each of
// its formats, a pasted class list of 40 and a copy of the file. The host's
// watchdog ends a page that stays silent longer than this many times over.
// WebKit has no 'longtask' entries: a timer chain in the page reads the
// event loop's lag instead (a gap of the chain past its own period is a task
// that held the thread). Figures only, no assertion.
// Run: npx vitest run --project mesures bench/veille.mesure.ts

import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { cliquer, taille } from "../tests/e2e/donneesDeTest";
import { attendre, avecLeFichier, utiliserProgrammes } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "..");
const programmes = utiliserProgrammes();
let dossier = "";
let fichier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-banc-veille-"));
  fichier = join(dossier, "velmor.db");
  execFileSync("bash", [join(racine, "scripts/fichier-charge.sh"), fichier], { stdio: "ignore" });
}, 180_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

// The probe, put once in the page: the widest lag of the chain per step, and
// the 'longtask' entries where the engine has them.
const sonde = `
  if (!window.__sonde) {
    const periode = 20;
    const s = { etape: "", pire: 0, calme: performance.now(), longues: PerformanceObserver.supportedEntryTypes?.includes("longtask") ?? false, longue: 0 };
    let dernier = performance.now();
    const tic = () => {
      const t = performance.now();
      const retard = t - dernier - periode;
      if (retard > s.pire) s.pire = retard;
      if (retard > 50) s.calme = t;
      dernier = t;
      setTimeout(tic, periode);
    };
    setTimeout(tic, periode);
    if (s.longues) new PerformanceObserver((l) => { for (const e of l.getEntries()) s.longue = Math.max(s.longue, e.duration); }).observe({ entryTypes: ["longtask"] });
    window.__sonde = s;
  }
  return window.__sonde.longues;`;

const pires: { etape: string; ms: number }[] = [];

// Starts a step: its lag counts from now.
const commencer = (p: Programme, etape: string) =>
  p.session.executer(`window.__sonde.etape = arguments[0]; window.__sonde.pire = 0; window.__sonde.longue = 0;`, etape);

// Ends a step once the page has been calm for a second after `fini` held.
async function finir(p: Programme, fini: string, delai = 120_000): Promise<void> {
  await attendre(() => p.session.executer<boolean>(`return !!(${fini})`), `the step's end (${fini})`, delai);
  const depuis = await p.session.executer<number>("return performance.now()");
  const r = await attendre(
    () =>
      p.session.executer<{ etape: string; pire: number; longue: number } | null>(
        `const s = window.__sonde; const t = performance.now();
         return t - arguments[0] > 1000 && t - s.calme > 1000 ? { etape: s.etape, pire: s.pire, longue: s.longue } : null;`,
        depuis,
      ),
    "a calm page",
    delai,
  );
  pires.push({ etape: r.etape, ms: Math.max(r.pire, r.longue) });
}

const dialogue = `document.querySelector('[role="dialog"]')`;
const bouton = (dans: string, texte: string) =>
  `[...${dans}.querySelectorAll("button")].find((b) => b.textContent.trim() === ${JSON.stringify(texte)})`;
const titreH1 = `document.querySelector("h1")?.textContent ?? ""`;
const enChargement = `document.body.textContent.includes("Chargement")`;

it("measures the longest main-thread task over a heavy year", async () => {
  const p = await programmes.lancer(avecLeFichier(fichier));
  await taille(p, 1320, 860);
  await attendre(() => p.session.executer<boolean>("return !!document.querySelector('nav.rail')"), "the rail");
  const longues = await p.session.executer<boolean>(sonde);
  console.log(`'longtask' entries in this WebKit: ${longues ? "yes" : "no, the event loop's lag is read"}`);

  // Every screen of the rail, then every tab of each course.
  const entrees = await p.session.executer<string[]>(
    `return [...document.querySelectorAll("nav.rail button")].map((b) => b.textContent.trim())`,
  );
  for (let i = 0; i < entrees.length; i++) {
    const avant = await p.session.executer<string>(`return ${titreH1}`);
    await commencer(p, `screen ${entrees[i]}`);
    await p.session.executer(
      `setTimeout(() => document.querySelectorAll("nav.rail button")[arguments[0]].click(), 0)`,
      i,
    );
    await finir(p, `(${titreH1}) !== ${JSON.stringify(avant)} || ${i} === 0) && !(${enChargement}`);
    const onglets = await p.session.executer<string[]>(
      `return [...document.querySelectorAll('[role="tab"]')].map((o) => o.textContent.trim())`,
    );
    for (let o = 1; o < onglets.length; o++) {
      await commencer(p, `${entrees[i]}, tab ${onglets[o]}`);
      await p.session.executer(
        `setTimeout(() => document.querySelectorAll('[role="tab"]')[arguments[0]].click(), 0)`,
        o,
      );
      await finir(
        p,
        `document.querySelectorAll('[role="tab"]')[${o}]?.getAttribute("aria-selected") === "true" && !(${enChargement})`,
      );
    }
  }

  // Every document of the course with the most held sessions, in every format.
  const cours = await p.session.executer<number>(
    `const liens = [...document.querySelectorAll("nav.rail button")];
     return liens.findIndex((b) => b.textContent.includes("Réseaux"));`,
  );
  await p.session.executer(
    `setTimeout(() => document.querySelectorAll("nav.rail button")[arguments[0]].click(), 0)`,
    cours,
  );
  await attendre(() => cliquer(p, "Exporter"), "the export button", 60_000);
  await attendre(() => p.session.executer<boolean>(`return !!${dialogue}`), "the export dialog");
  const types = ["Velmor de texte", "Relevé de notes", "Feuille de présence", "Justificatifs individuels"];
  let numero = 0;
  for (const type of types) {
    await p.session.executer(`${bouton(dialogue, type)}.click()`);
    const formats = await p.session.executer<string[]>(
      `return [...${dialogue}.querySelectorAll("button")].map((b) => b.textContent.trim()).filter((t) => ["PDF", "Excel", "CSV"].includes(t))`,
    );
    for (const format of formats) {
      await p.session.executer(`${bouton(dialogue, format)}.click()`);
      const cible = join(p.dossier, `document-${++numero}`);
      p.repondreDialogues(cible);
      await commencer(p, `export ${type}, ${format}`);
      await p.session.executer(`setTimeout(() => ${bouton(dialogue, "Exporter")}.click(), 0)`);
      await finir(
        p,
        `${dialogue}.textContent.includes(${JSON.stringify(cible)}) || ${dialogue}.textContent.includes("Échec")`,
      );
    }
  }
  await cliquer(p, "Fermer");

  // A pasted list of 40 students into a new class's list.
  const classe = await p.session.executer<number>(
    `return [...document.querySelectorAll("nav.rail button")].findIndex((b) => b.textContent.includes("Établissements"))`,
  );
  if (classe >= 0) {
    await p.session.executer(
      `setTimeout(() => document.querySelectorAll("nav.rail button")[arguments[0]].click(), 0)`,
      classe,
    );
    const ouverte = await attendre(
      () =>
        p.session.executer<boolean>(
          `const l = [...document.querySelectorAll("tbody tr, li, a, button")].find((x) => x.textContent.includes("élèves") || x.textContent.includes("étudiants"));
           if (!l) return false; setTimeout(() => l.click(), 0); return true;`,
        ),
      "a class",
    ).catch(() => false);
    if (ouverte && (await attendre(() => cliquer(p, "Coller une liste"), "the paste button").catch(() => false))) {
      const liste = Array.from({ length: 40 }, (_, i) => `NOUVEAU-NOM ${i} Prénom`).join("\n");
      await attendre(
        () => p.session.executer<boolean>(`return !!${dialogue}?.querySelector("textarea")`),
        "the text area",
      );
      await commencer(p, "pasted list of 40");
      await p.session.executer(
        `const t = ${dialogue}.querySelector("textarea");
         const ecrire = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set;
         ecrire.call(t, arguments[0]); t.dispatchEvent(new Event("input", { bubbles: true }));`,
        liste,
      );
      await finir(p, "true");
    }
  }

  // A copy of the whole file from the settings screen, inspected in the list.
  const reglages = await p.session.executer<number>(
    `return [...document.querySelectorAll("nav.rail button")].findIndex((b) => b.textContent.includes("Réglages"))`,
  );
  await p.session.executer(
    `setTimeout(() => document.querySelectorAll("nav.rail button")[arguments[0]].click(), 0)`,
    reglages,
  );
  await attendre(() => cliquer(p, "Copier maintenant"), "the copy button");
  await commencer(p, "copy now");
  await finir(p, `[...document.querySelectorAll("td")].some((t) => t.textContent.includes("étud."))`);

  pires.sort((a, b) => b.ms - a.ms);
  console.log("longest main-thread task per step, the ten longest:");
  for (const { etape, ms } of pires.slice(0, 10)) console.log(`  ${ms.toFixed(0).padStart(6)} ms  ${etape}`);
  console.log(`longest over ${pires.length} steps: ${pires[0]!.ms.toFixed(0)} ms (${pires[0]!.etape})`);
}, 900_000);
