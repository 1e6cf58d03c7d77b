// Prints, for the real program under Xvfb at 1320x860 on a heavy year with a
// lecture hall of 300 and a class of 40 taking the same course: for each
// size, the time to the first rows and the longest main-thread task while
// the course workspace, « Notes et CC », the class's student list and the
// roll call open (three runs each), the longest task of the grid scrolled
// to its last row, a typed mark from its Enter to the row's « CC final »,
// and the longest task of an attendance PDF export. Each figure
// stands beside its target as a ratio (1 or less meets it). Figures only, no
// assertion; the long PDFs' times are the documents benchmark's.
// Run: npx vitest run --project mesures-amphi

import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { cliquer, taille } from "../tests/e2e/donneesDeTest";
import { avecLeFichier, utiliserProgrammes } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";
import { mediane } from "./mediane";
import {
  accueil,
  appel,
  boutonDe,
  bouton,
  dialogue,
  espaceDuCours,
  listeDeClasse,
  notes,
  ongletActif,
  railCours,
  vrai,
} from "./etapesCours";
import { commencer, installerSonde, lire, mesurer } from "./sondeTaches";
import type { Lecture } from "./sondeTaches";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "..");
const programmes = utiliserProgrammes();
const AMPHI = 300;
const tailles = [40, AMPHI];
const RUNS = 3;
let dossier = "";
let fichier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-banc-amphi-"));
  fichier = join(dossier, "velmor.db");
  execFileSync("bash", [join(racine, "scripts/fichier-charge.sh"), "--amphi", String(AMPHI), fichier], {
    stdio: "ignore",
  });
}, 300_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const libelle = (n: number) => (n === 40 ? "L1 TD 40" : `L1 Amphi ${n}`);

interface Ligne {
  etape: string;
  taille: number;
  lectures: Lecture[];
}
const lignes: Ligne[] = [];
const noter = (etape: string, n: number, lectures: Lecture[]) => lignes.push({ etape, taille: n, lectures });

// `etape` run RUNS times, noted under `nom`.
async function repeter(nom: string, n: number, etape: () => Promise<Lecture>): Promise<void> {
  const lectures: Lecture[] = [];
  for (let i = 0; i < RUNS; i++) lectures.push(await etape());
  noter(nom, n, lectures);
}

// A mark typed by keys in the sixth row's first field, timed from its Enter
// to the new « CC final » in that row.
async function noteTapee(p: Programme, n: number): Promise<void> {
  const fois: Lecture[] = [];
  const cellule = `(() => { const t = document.querySelector("table input").closest("table");
     const col = [...t.tHead.rows[0].cells].findIndex((c) => c.textContent.trim() === "CC final");
     const r = [...t.tBodies[0].rows].find((x) => x.cells[0]?.textContent === window.__nomBanc);
     return r?.cells[col]?.textContent ?? null; })()`;
  for (let i = 0; i < RUNS; i++) {
    const { valeur, avant } = await p.session.executer<{ valeur: string; avant: string }>(
      `const r = document.querySelector("table tbody").rows[5];
       window.__nomBanc = r.cells[0].textContent;
       const champ = r.querySelector("input");
       const v = Number((champ.value || "0").replace(",", "."));
       champ.focus(); champ.select();
       return { valeur: String(v < 10 ? v + 8 : v - 8).replace(".", ","), avant: ${cellule} };`,
    );
    await commencer(p, `${cellule} !== ${JSON.stringify(avant)}`, true);
    await p.session.taper(`${valeur}\uE007`);
    fois.push(await lire(p));
  }
  noter("typed mark, Enter → « CC final »", n, fois);
}

// The grid's panel scrolled a screen at a frame to its last row, then back
// to its top; its longest task is read.
async function grilleDefilee(p: Programme, n: number): Promise<void> {
  const lignesGrille = `[...document.querySelectorAll(".grille-notes tbody tr")].filter((r) => !r.classList.contains("espace"))`;
  const fin = `${lignesGrille}.at(-1)?.cells[0].textContent.includes(${JSON.stringify(`Nom ${String(n).padStart(3, "0")}`)})`;
  const r = await mesurer(
    p,
    `const g = document.querySelector(".grille-notes");
     const pas = () => { g.scrollTop += g.clientHeight; if (g.scrollTop + g.clientHeight < g.scrollHeight) requestAnimationFrame(pas); };
     pas();`,
    fin,
  );
  noter("grid scrolled to its last row", n, [r]);
  await p.session.executer(`document.querySelector(".grille-notes").scrollTop = 0`);
  await vrai(p, `${lignesGrille}[0]?.cells[0].textContent.includes("Nom 001")`, "the grid back at its top");
}

async function exportPresence(p: Programme, n: number, numero: number): Promise<void> {
  await vrai(p, `${ongletActif("Velmor de texte")} && ${bouton("Exporter")}`, "the export button");
  await p.session.executer(`${bouton("Exporter")}.click()`);
  await vrai(p, dialogue, "the export dialog");
  for (const choix of ["Feuille de présence", "PDF"]) await p.session.executer(`${boutonDe(dialogue, choix)}.click()`);
  const cible = join(p.dossier, `presence-${numero}.pdf`);
  p.repondreDialogues(cible);
  const r = await mesurer(
    p,
    `${boutonDe(dialogue, "Exporter")}.click();`,
    `${dialogue}.textContent.includes(${JSON.stringify(cible)})`,
  );
  noter("attendance PDF export", n, [r]);
  await p.session.executer(`${boutonDe(dialogue, "Fermer")}.click()`);
}

const ms = (v: number) => `${v.toFixed(0)} ms`;
const ratio = (v: number, cible: number) => `${(v / cible).toFixed(2)}×`;

function imprimer(repos: number, longues: boolean): void {
  console.log(`'longtask' entries: ${longues ? "yes" : "no, a 10 ms timer's widest lag is read"}`);
  console.log(`idle page over 2 s, longest lag: ${ms(repos)}`);
  console.log("step | students | first rows (median, runs) | longest task (max) / 100 ms");
  for (const { etape, taille: n, lectures } of lignes) {
    const premiers = lectures.map((l) => l.premier);
    const pire = Math.max(...lectures.map((l) => l.pire));
    let cible = "";
    if (etape.startsWith("typed mark") && n === AMPHI) cible = `; time / 50 ms: ${ratio(mediane(premiers), 50)}`;
    console.log(
      `${etape} | ${n} | ${ms(mediane(premiers))} (${premiers.map((v) => v.toFixed(0)).join(", ")}) | ` +
        `${ms(pire)}, ${ratio(pire, 100)}${cible}`,
    );
  }
  const notesDe = (n: number) =>
    mediane(lignes.find((l) => l.etape === "« Notes et CC »" && l.taille === n)!.lectures.map((l) => l.premier));
  console.log(`« Notes et CC » at ${AMPHI} / at 40, target 1,5×: ${ratio(notesDe(AMPHI) / notesDe(40), 1.5)} of it`);
  console.log("long PDFs ≤ 1,0 s: see npx vitest run --project mesures bench/documents.mesure.ts");
}

it("measures the screens of a class of 40 and of a lecture hall", async () => {
  const p = await programmes.lancer(avecLeFichier(fichier));
  await taille(p, 1320, 860);
  await vrai(p, "document.querySelector('nav.rail')", "the rail");
  const longues = await installerSonde(p);
  await commencer(p, "performance.now() - window.__sondeTaches.debut > 2000");
  const repos = await lire(p);
  let numero = 0;
  for (const n of tailles) {
    await vrai(p, railCours(libelle(n)), `the course of ${libelle(n)} in the rail`);
    await repeter("course workspace", n, () => espaceDuCours(p, libelle(n)));
    await repeter("« Notes et CC »", n, () => notes(p));
    await grilleDefilee(p, n);
    await noteTapee(p, n);
    await repeter("roll call", n, () => appel(p));
    await exportPresence(p, n, ++numero);
    await repeter("class student list", n, () => listeDeClasse(p, libelle(n)));
    await accueil(p);
  }
  imprimer(repos.pire, longues);
  await cliquer(p, "Mes enseignements");
}, 900_000);
