// Prints, for the real program under Xvfb at 1320x860 on a heavy year with a
// lecture hall of 100 000 students (`--amphi 100000`): the start of the
// program on that file, then the course workspace, « Notes et CC », the roll
// call of a session and the class's student list, each with the time to its
// first rows and the longest main-thread task, beside the 1 000 ms target as
// a ratio, and whether the host's watchdog reloaded the page. Figures only,
// no assertion; not run by CI.
// Run: npx vitest run --project mesures-centmille
// $VELMOR_FICHIER_CENTMILLE names a file already written, kept afterwards.

import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { taille } from "../tests/e2e/donneesDeTest";
import { avecLeFichier, utiliserProgrammes } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";
import { appel, enChargement, espaceDuCours, listeDeClasse, notes, railCours, vrai } from "./etapesCours";
import { commencer, installerSonde, lire } from "./sondeTaches";
import type { Lecture } from "./sondeTaches";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "..");
const programmes = utiliserProgrammes();
const EFFECTIF = 100_000;
const classe = `L1 Amphi ${EFFECTIF}`;
const CIBLE = 1000;
// A first draw may be slow; only a reload or a task over the target fails it.
const DELAI = 600_000;
let dossier = "";
let fichier = process.env.VELMOR_FICHIER_CENTMILLE ?? "";

beforeAll(() => {
  if (fichier) return;
  dossier = mkdtempSync(join(tmpdir(), "velmor-banc-centmille-"));
  fichier = join(dossier, "velmor.db");
  execFileSync("bash", [join(racine, "scripts/fichier-charge.sh"), "--amphi", String(EFFECTIF), fichier], {
    stdio: "ignore",
  });
}, 1_800_000);
afterAll(() => {
  if (dossier) rmSync(dossier, { recursive: true, force: true });
});

// The line the host writes when its watchdog ends a silent page.
const rechargee = (p: Programme) =>
  /the page has not answered for \d+ s/.test(readFileSync(join(p.dossier, "stderr"), "utf8"));

// Rejects once the watchdog reloaded the page: a step's waits on the page it
// ended would otherwise last their whole limit.
async function rechargement(p: Programme, fin: { faite: boolean }): Promise<never> {
  while (!fin.faite && !rechargee(p)) await new Promise((r) => setTimeout(r, 500));
  throw new Error("the watchdog reloaded the page");
}

const lignes: { etape: string; lecture: Lecture | null; rechargee: boolean; note?: string }[] = [];

// The step on `p`; false when the page was reloaded or the step failed, so
// that the next one starts in a fresh program.
async function etape(p: Programme, nom: string, faire: () => Promise<Lecture>): Promise<boolean> {
  const fin = { faite: false };
  const action = faire();
  try {
    lignes.push({ etape: nom, lecture: await Promise.race([action, rechargement(p, fin)]), rechargee: rechargee(p) });
  } catch (e) {
    action.catch(() => undefined);
    lignes.push({ etape: nom, lecture: null, rechargee: rechargee(p), note: String(e).slice(0, 160) });
  }
  fin.faite = true;
  return !lignes.at(-1)!.rechargee && lignes.at(-1)!.lecture !== null;
}

const ms = (v: number) => `${v.toFixed(0)} ms`;

let debut = 0;
async function lancer(): Promise<Programme> {
  debut = performance.now();
  const p = await programmes.lancer(avecLeFichier(fichier));
  await taille(p, 1320, 860);
  await vrai(p, "document.querySelector('nav.rail')", "the rail", DELAI);
  await installerSonde(p);
  return p;
}

// The course opened, unmeasured, for the steps that start in it.
async function dansLeCours(p: Programme): Promise<void> {
  await vrai(p, railCours(classe), "the course in the rail", DELAI);
  await p.session.executer(`${railCours(classe)}.click()`);
  await vrai(p, `document.querySelector('[role="tab"]') && !${enChargement}`, "the course's tabs", DELAI);
}

it("measures the screens of a lecture hall of 100 000 students", async () => {
  let p = await lancer();
  // The start counts from the launch to the course in the rail; its longest
  // task from the probe's install on, until the page is calm.
  let sain = await etape(p, "start of the program", async () => {
    await commencer(p, railCours(classe));
    const l = await lire(p, DELAI);
    return { premier: performance.now() - debut, pire: l.pire };
  });
  const etapes: [string, boolean, () => Promise<Lecture>][] = [
    ["course workspace", false, () => espaceDuCours(p, classe, DELAI)],
    ["« Notes et CC »", true, () => notes(p, DELAI)],
    ["roll call", true, () => appel(p, DELAI)],
    ["class student list", false, () => listeDeClasse(p, classe, DELAI)],
  ];
  for (const [nom, cours, faire] of etapes) {
    if (!sain) {
      await p.arreter();
      p = await lancer();
    }
    if (cours && !sain) await dansLeCours(p);
    sain = await etape(p, nom, faire);
  }

  console.log(`step | first rows | longest task / ${CIBLE} ms | watchdog reload`);
  for (const { etape: nom, lecture, rechargee: r, note } of lignes) {
    const mesure = lecture
      ? `${ms(lecture.premier)} | ${ms(lecture.pire)}, ${(lecture.pire / CIBLE).toFixed(2)}×`
      : `— | — (${note ?? "not reached"})`;
    console.log(`${nom} | ${mesure} | ${r ? "yes" : "no"}`);
  }
}, 3_600_000);
