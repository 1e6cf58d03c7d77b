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
import { appel, espaceDuCours, listeDeClasse, notes, railCours, vrai } from "./etapesCours";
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

const lignes: { etape: string; lecture: Lecture | null; rechargee: boolean; note?: string }[] = [];

async function etape(p: Programme, nom: string, faire: () => Promise<Lecture>): Promise<boolean> {
  try {
    lignes.push({ etape: nom, lecture: await faire(), rechargee: rechargee(p) });
  } catch (e) {
    lignes.push({ etape: nom, lecture: null, rechargee: rechargee(p), note: String(e).slice(0, 160) });
  }
  return !lignes.at(-1)!.rechargee && lignes.at(-1)!.lecture !== null;
}

const ms = (v: number) => `${v.toFixed(0)} ms`;

it("measures the screens of a lecture hall of 100 000 students", async () => {
  const debut = performance.now();
  const p = await programmes.lancer(avecLeFichier(fichier));
  await taille(p, 1320, 860);
  await vrai(p, "document.querySelector('nav.rail')", "the rail", DELAI);
  // The start counts from the launch to the course in the rail; its longest
  // task from the probe's install on, until the page is calm.
  const longues = await installerSonde(p);
  let suite = await etape(p, "start of the program", async () => {
    await commencer(p, railCours(classe));
    const l = await lire(p, DELAI);
    return { premier: performance.now() - debut, pire: l.pire };
  });
  if (suite) suite = await etape(p, "course workspace", () => espaceDuCours(p, classe, DELAI));
  if (suite) suite = await etape(p, "« Notes et CC »", () => notes(p, DELAI));
  if (suite) suite = await etape(p, "roll call", () => appel(p, DELAI));
  if (suite) await etape(p, "class student list", () => listeDeClasse(p, classe, DELAI));

  console.log(`'longtask' entries: ${longues ? "yes" : "no, a 10 ms timer's widest lag is read"}`);
  console.log(`step | first rows | longest task / ${CIBLE} ms | watchdog reload`);
  for (const { etape: nom, lecture, rechargee: r, note } of lignes) {
    const mesure = lecture
      ? `${ms(lecture.premier)} | ${ms(lecture.pire)}, ${(lecture.pire / CIBLE).toFixed(2)}×`
      : `— | — (${note ?? "not reached"})`;
    console.log(`${nom} | ${mesure} | ${r ? "yes" : "no"}`);
  }
}, 3_600_000);
