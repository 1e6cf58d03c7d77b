// Prints, for the real program under Xvfb on a heavy teacher's year: the time
// of each heavy PDF export (click on "Exporter" to the saved notice) and the
// longest stall of the page meanwhile (the widest gap of a timer chain and of
// the animation frames; the same on an idle page first, for comparison), then
// the time of a restore (click to the reloaded page). Beside each time, the
// processor time the web process spent meanwhile: on a shared, loaded
// machine it moves far less than the elapsed time. Figures only, no
// assertion.
// Each long PDF's median stands beside its target of 1 s as a ratio (1 or
// less meets it). With VELMOR_GARDER_PDF=<folder>, each document's last file
// is copied there, to compare the drawings before and after a change.
// Run: npx vitest run --project mesures bench/documents.mesure.ts

import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { cliquer, cliquerRail, taille } from "../tests/e2e/donneesDeTest";
import { attendre, avecLeFichier, utiliserProgrammes } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";
import { mediane } from "./mediane";
import { tempsProcesseur } from "./tempsProcesseur";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "..");
const programmes = utiliserProgrammes();
let dossier = "";
let fichier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-banc-docs-"));
  fichier = join(dossier, "velmor.db");
  execFileSync("bash", [join(racine, "scripts/fichier-charge.sh"), "--banc", fichier], { stdio: "ignore" });
}, 180_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

// Runs `action` (a page script body) with a stall monitor, until `fini`
// (a page expression) holds; gives the elapsed time and the widest gaps.
// Watching the frames makes the web process paint every one of them (in
// software here, at a good share of a core): `images` only when asked.
function mesurer(
  p: Programme,
  action: string,
  fini: string,
  images = true,
): Promise<{ ms: number; minuterie: number; images: number; erreur?: string }> {
  return p.session.executerAsync(
    `const fin = arguments[arguments.length - 1];
     let minuterie = 0, images = 0, dernierT = performance.now(), derniereI = performance.now(), actif = true;
     const tic = () => { const t = performance.now(); minuterie = Math.max(minuterie, t - dernierT); dernierT = t; if (actif) setTimeout(tic, 4); };
     const image = (t) => { images = Math.max(images, t - derniereI); derniereI = t; if (actif) requestAnimationFrame(image); };
     setTimeout(tic, 4);
     if (${images}) requestAnimationFrame((t) => { derniereI = t; requestAnimationFrame(image); });
     const debut = performance.now();
     ${action}
     const verifier = () => {
       let r;
       try { r = (() => ${fini})(); } catch (e) { r = { erreur: String(e) }; }
       if (!r) return setTimeout(verifier, 10);
       actif = false;
       fin({ ms: performance.now() - debut, minuterie, images, ...(typeof r === "object" ? r : {}) });
     };
     setTimeout(verifier, 10);`,
  );
}

const garder = process.env.VELMOR_GARDER_PDF;
const cibleDocument = 1000;

const dialogue = `document.querySelector('[role="dialog"]')`;
const puce = (texte: string) =>
  `[...${dialogue}.querySelectorAll("button")].find((b) => b.textContent.trim() === ${JSON.stringify(texte)})`;

interface Cas {
  nom: string;
  choix: string[];
}

const cas: Cas[] = [
  { nom: "class log PDF", choix: ["Velmor de texte", "PDF"] },
  { nom: "attendance grid PDF", choix: ["Feuille de présence", "PDF"] },
  { nom: "sign-in sheets PDF", choix: ["Feuille de présence", "PDF", "Une page par séance (émargement)"] },
  { nom: "justifications PDF", choix: ["Justificatifs individuels"] },
];

it("measures the heavy documents and a restore", async () => {
  const p = await programmes.lancer(avecLeFichier(fichier));
  await taille(p, 1320, 860);
  await attendre(
    () => p.session.executer<boolean>("return !!document.querySelector('header.barre')"),
    "the home screen",
  );
  await cliquerRail(p, "Réseaux");
  await attendre(() => cliquer(p, "Exporter"), "the class log's export button", 60_000);
  await attendre(() => p.session.executer<boolean>(`return !!${dialogue}`), "the export dialog");
  // The same monitor on an idle page, for the machine's own share of stalls.
  const repos = await mesurer(p, "", "performance.now() - debut > 2000");
  console.log(
    `idle page over 2 s: longest stall: timer ${repos.minuterie.toFixed(0)} ms, frames ${repos.images.toFixed(0)} ms`,
  );
  let numero = 0;
  const [web] = p.processusWeb();
  if (web === undefined) throw new Error("no web process");
  for (const c of cas) {
    const fois: { ms: number; minuterie: number; images: number; processeur: number }[] = [];
    // Three timed runs, then one watching the frames too.
    let imagesVues = 0;
    let minuterieVue = 0;
    for (let essai = 0; essai < 4; essai++) {
      // The chips keep their state: set the parallel-sheet option each time.
      for (const choix of c.choix.slice(0, 2)) await p.session.executer(`${puce(choix)}.click()`);
      const parSeance = await p.session.executer<boolean>(
        `const b = ${puce("Une page par séance (émargement)")}; return !!b && b.getAttribute("aria-pressed") === "true";`,
      );
      if (c.choix.length > 2 && !parSeance) await p.session.executer(`${puce(c.choix[2]!)}.click()`);
      if (c.choix.length <= 2 && parSeance)
        await p.session.executer(`${puce("Une page par séance (émargement)")}.click()`);
      const cible = join(p.dossier, `document-${++numero}.pdf`);
      p.repondreDialogues(cible);
      const avant = tempsProcesseur(web);
      const r = await mesurer(
        p,
        `${puce("Exporter")}.click();`,
        `${dialogue}.textContent.includes(${JSON.stringify(cible)}) || (${dialogue}.textContent.includes("Échec") && { erreur: ${dialogue}.textContent })`,
        essai === 3,
      );
      if (r.erreur) throw new Error(r.erreur);
      if (!existsSync(cible)) throw new Error(`no file for ${c.nom}`);
      if (garder && essai === 3) {
        mkdirSync(garder, { recursive: true });
        copyFileSync(cible, join(garder, `${c.nom.replace(/\W+/g, "-")}.pdf`));
      }
      if (essai === 3) [imagesVues, minuterieVue] = [r.images, r.minuterie];
      else fois.push({ ...r, processeur: tempsProcesseur(web) - avant });
    }
    console.log(
      `${c.nom}: ${fois.map((f) => f.ms.toFixed(0)).join(", ")} ms (median ${mediane(fois.map((f) => f.ms)).toFixed(0)}, ` +
        `${(mediane(fois.map((f) => f.ms)) / cibleDocument).toFixed(2)}× the 1 s target); ` +
        `web process CPU median ${mediane(fois.map((f) => f.processeur))} ms; ` +
        `longest stall: timer ${Math.max(minuterieVue, ...fois.map((f) => f.minuterie)).toFixed(0)} ms, frames ${imagesVues.toFixed(0)} ms (a fourth run)` +
        ` (first run ${fois[0]!.ms.toFixed(0)} ms, includes the first load)`,
    );
  }
  await cliquer(p, "Fermer");

  // A restore of the copy just made, from the settings screen.
  await cliquerRail(p, "Réglages");
  await attendre(() => cliquer(p, "Copier maintenant"), "the copy button");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return [...document.querySelectorAll("td")].some((t) => t.textContent.includes("étud."))`,
      ),
    "the copy listed and inspected",
    60_000,
  );
  await attendre(() => cliquer(p, "Restaurer"), "the restore button");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return [...document.querySelectorAll("button")].some((b) => b.textContent === "Écraser l'état actuel ?")`,
      ),
    "the armed button",
  );
  await p.session.executer(`window.__avantRestauration = true;`);
  const debut = Date.now();
  await cliquer(p, "Écraser l'état actuel ?");
  await attendre(
    () => p.session.executer<boolean>("return !window.__avantRestauration && !!document.querySelector('header.barre')"),
    "the reloaded page",
    60_000,
  );
  console.log(
    `restore of the heavy year's copy, click to the reloaded page: ${Date.now() - debut} ms (polled every 25 ms)`,
  );
}, 600_000);
