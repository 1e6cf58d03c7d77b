// Prints, for the real program under Xvfb at 1320x860 on the heavy year with
// a lecture hall of 300 and a class of 40 taking the same course, the grades
// grid's figures: « Notes et CC » opened (time to the first rows and the
// longest main-thread task, three runs), the grid scrolled to its last row
// (longest task) and a mark typed, from its Enter to the row's « CC final »
// (three runs). A 10 ms timer chain's widest lag reads the tasks (WebKitGTK
// has no 'longtask' entries). Figures only, no assertion.
// Run: npx vitest run --project mesures bench/grille.mesure.ts
// (VELMOR_BINAIRE=<program> measures another build; VELMOR_AMPHI another size.)

import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { taille } from "../tests/e2e/donneesDeTest";
import { attendre, avecLeFichier, utiliserProgrammes } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";
import { mediane } from "./mediane";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "..");
const programmes = utiliserProgrammes();
const AMPHI = Number(process.env.VELMOR_AMPHI ?? 300);
const RUNS = 3;
let dossier = "";
let fichier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-banc-grille-"));
  fichier = join(dossier, "velmor.db");
  execFileSync("bash", [join(racine, "scripts/fichier-charge.sh"), "--amphi", String(AMPHI), fichier], {
    stdio: "ignore",
  });
}, 600_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

interface Lecture {
  premier: number;
  pire: number;
}

// The probe: `s.fini` is set by each reading from a page expression written
// into the driver's script (the page's policy allows no eval of its own).
const sonde = `
  if (!window.__sondeGrille) {
    const s = { actif: false, debut: 0, premier: null, pire: 0, calme: 0, fini: () => false, entree: false };
    let dernier = performance.now();
    const tic = () => {
      const t = performance.now();
      const retard = t - dernier - 10;
      dernier = t;
      if (s.actif && !s.entree) {
        if (retard > s.pire) s.pire = retard;
        if (retard > 50) s.calme = t;
        if (s.premier === null && s.fini()) { s.premier = t - s.debut; s.calme = Math.max(s.calme, t); }
      }
      setTimeout(tic, 10);
    };
    setTimeout(tic, 10);
    document.addEventListener("keydown", (e) => {
      if (s.actif && s.entree && e.key === "Enter") { s.entree = false; s.debut = performance.now(); s.calme = s.debut; }
    }, true);
    window.__sondeGrille = s;
  }`;

const commencer = (p: Programme, fini: string, depuisEntree = false) =>
  p.session.executer(
    `${sonde}
     const s = window.__sondeGrille;
     Object.assign(s, { actif: true, debut: performance.now(), premier: null, pire: 0, entree: ${depuisEntree},
                        fini: () => { try { return !!(${fini}); } catch { return false; } } });
     s.calme = s.debut;`,
  );

const lire = (p: Programme) =>
  attendre(
    () =>
      p.session.executer<Lecture | null>(
        `const s = window.__sondeGrille; const t = performance.now();
         if (s.premier === null || t - s.calme < 1000) return null;
         s.actif = false;
         return { premier: s.premier, pire: s.pire };`,
      ),
    "the step's end and a calm page",
    180_000,
  );

async function mesurer(p: Programme, action: string, fini: string): Promise<Lecture> {
  await commencer(p, fini);
  await p.session.executer(`setTimeout(() => { ${action} }, 0)`);
  return lire(p);
}

const libelle = (n: number) => (n === 40 ? "L1 TD 40" : `L1 Amphi ${n}`);
const onglet = (texte: string) =>
  `[...document.querySelectorAll('[role="tab"]')].find((o) => o.textContent.trim().startsWith(${JSON.stringify(texte)}))`;
// The sessions, whatever their tab's label.
const premierOnglet = `document.querySelector('[role="tab"]')`;
const railCours = (n: number) =>
  `[...document.querySelectorAll("nav.rail button")].find((b) => b.textContent.includes(${JSON.stringify(libelle(n))}))`;
const vrai = (p: Programme, expression: string, quoi: string) =>
  attendre(() => p.session.executer<boolean>(`return !!(${expression})`), quoi, 120_000);
const lignesGrille = `[...document.querySelectorAll(".grille-notes tbody tr")].filter((r) => !r.classList.contains("espace"))`;

const resultats: string[] = [];
const ms = (v: number) => `${v.toFixed(0)} ms`;
const noter = (etape: string, n: number, l: Lecture[]) => {
  const premiers = l.map((x) => x.premier);
  resultats.push(
    `${etape} | ${n} | ${ms(mediane(premiers))} (${premiers.map((v) => v.toFixed(0)).join(", ")}) | ` +
      `${ms(Math.max(...l.map((x) => x.pire)))}`,
  );
};

async function ouvrirNotes(p: Programme, n: number): Promise<void> {
  const fois: Lecture[] = [];
  for (let i = 0; i < RUNS; i++) {
    await p.session.executer(`${premierOnglet}.click()`);
    await vrai(p, `${premierOnglet}.getAttribute("aria-selected") === "true"`, "the first tab");
    fois.push(await mesurer(p, `${onglet("Notes et CC")}.click()`, `document.querySelector(".grille-notes input")`));
  }
  noter("« Notes et CC » opens", n, fois);
}

// The grid's panel scrolled a screen at a frame to its end, then back up.
async function defiler(p: Programme, n: number): Promise<void> {
  const fin = `Nom ${String(n).padStart(3, "0")}`;
  const dernier = `${lignesGrille}.at(-1)?.cells[0].textContent.includes(${JSON.stringify(fin)})`;
  const r = await mesurer(
    p,
    `const g = document.querySelector(".grille-notes");
     const pas = () => { g.scrollTop += g.clientHeight; if (g.scrollTop + g.clientHeight < g.scrollHeight) requestAnimationFrame(pas); };
     pas();`,
    dernier,
  );
  noter("grid scrolled to its last row", n, [r]);
  await p.session.executer(`document.querySelector(".grille-notes").scrollTop = 0`);
  await vrai(p, `${lignesGrille}[0]?.cells[0].textContent.includes("Nom 001")`, "the grid back at its top");
}

// A mark typed in the sixth row's first field, from its Enter to the row's new « CC final ».
async function noteTapee(p: Programme, n: number): Promise<void> {
  const fois: Lecture[] = [];
  const cellule = `${lignesGrille}.find((x) => x.cells[0]?.textContent === window.__nomGrille)?.lastElementChild?.textContent ?? null`;
  for (let i = 0; i < RUNS; i++) {
    const { valeur, avant } = await p.session.executer<{ valeur: string; avant: string }>(
      `const r = ${lignesGrille}[5];
       window.__nomGrille = r.cells[0].textContent;
       const champ = r.querySelector("input");
       const v = Number((champ.value || "0").replace(",", "."));
       champ.focus(); champ.select();
       return { valeur: String(v < 10 ? v + 8 : v - 8).replace(".", ","), avant: ${cellule} };`,
    );
    await commencer(p, `(${cellule}) !== ${JSON.stringify(avant)}`, true);
    await p.session.taper(`${valeur}\uE007`);
    fois.push(await lire(p));
  }
  noter("typed mark, Enter → « CC final »", n, fois);
}

it("measures the grades grid of a class of 40 and of a lecture hall", async () => {
  const p = await programmes.lancer(avecLeFichier(fichier));
  await taille(p, 1320, 860);
  for (const n of [40, AMPHI]) {
    await vrai(p, railCours(n), `the course of ${libelle(n)}`);
    await p.session.executer(`${railCours(n)}.click()`);
    await vrai(p, premierOnglet, "the course's tabs");
    await ouvrirNotes(p, n);
    await defiler(p, n);
    await noteTapee(p, n);
  }
  console.log("step | students | first rows / time (median, runs) | longest task");
  for (const ligne of resultats) console.log(ligne);
}, 1_200_000);
