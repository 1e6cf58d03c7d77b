// Prints, for the real program under Xvfb on a small year (one course):
// launch to the home screen drawn with its fonts (median of 7 launches, each
// followed by one of the bare page), its memory once the home screen is
// shown, and the median round trip of a small command; beside them the same
// start (to its first paint) and memory for a bare WebKitGTK page. Both are
// started directly by the bench; the driver attaches to the program only
// afterwards and reads the times the page recorded itself. Figures only, no
// assertion.
// Run: npx vitest run --config vitest.mesures.config.ts

import { spawn } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { ouvrirAvecUnCours } from "../tests/e2e/donneesDeTest";
import { Affichage, Programme, environnementPropre } from "../tests/e2e/programme";
import { memoireDesProcessus, type Memoire } from "./memoire";

const pageNue =
  process.env.VELMOR_PAGE_NUE ??
  join(resolve(fileURLToPath(new URL(".", import.meta.url)), ".."), "build/bench/velmor_page_nue");

// One start of the bare page: time to its first script and to its first
// paint, and its memory then.
async function lancerPageNue(affichage: string): Promise<{ script: number; peinture: number; memoire: Memoire }> {
  const dossier = mkdtempSync(join(tmpdir(), "velmor-nue-"));
  const env = environnementPropre(dossier, affichage);
  for (const d of [env.XDG_DATA_HOME!, env.XDG_CONFIG_HOME!, env.XDG_CACHE_HOME!, env.XDG_RUNTIME_DIR!])
    mkdirSync(d, { recursive: true, mode: 0o700 });
  const lanceA = Date.now();
  const p = spawn(pageNue, [], { env, stdio: ["ignore", "pipe", "ignore"] });
  const [script, peinture] = await new Promise<number[]>((ok) => {
    let lu = "";
    p.stdout!.on("data", (d: Buffer) => {
      lu += d.toString();
      const lignes = lu.split("\n").filter((l) => l.trim() !== "");
      if (lignes.length >= 2 && lu.endsWith("\n")) ok(lignes.map(Number));
    });
  });
  await new Promise((ok) => setTimeout(ok, 1000));
  const memoire = memoireDesProcessus(env.HOME!);
  p.kill();
  await new Promise((ok) => p.on("exit", ok));
  rmSync(dossier, { recursive: true, force: true });
  return { script: script! - lanceA, peinture: peinture! - lanceA, memoire };
}

interface Reperes {
  script: number;
  accueil: number;
}

// Waits for the home screen, its fonts and its first paint, then gives, from
// the page's own records: its first script (module scripts run just before
// DOMContentLoaded) and the moment the home screen was drawn with its fonts:
// its first contentful paint (nothing is drawn before the home screen), or
// the end of the fonts' load when that came later. The fonts come from
// memory and have no resource timing; when they were already loaded as the
// driver attached, their end is taken as no later than that paint.
const accueilDessine = `
  const fin = arguments[arguments.length - 1];
  const pret = () => document.querySelector("header.barre") && document.querySelector("h1");
  const peinture = () => new Promise((ok) =>
    new PerformanceObserver((l, o) => {
      const e = l.getEntriesByName("first-contentful-paint")[0];
      if (e) { o.disconnect(); ok(performance.timeOrigin + e.startTime); }
    }).observe({ type: "paint", buffered: true }));
  const lire = async () => {
    const attendues = document.fonts.status !== "loaded";
    await document.fonts.ready;
    const polices = attendues ? performance.timeOrigin + performance.now() : 0;
    const p = await peinture();
    const n = performance.getEntriesByType("navigation")[0];
    fin({ script: performance.timeOrigin + n.domContentLoadedEventStart, accueil: Math.max(p, polices) });
  };
  if (pret()) lire();
  else new MutationObserver((_, o) => { if (pret()) { o.disconnect(); lire(); } })
    .observe(document, { subtree: true, childList: true });`;

let affichage: Affichage;
let annee = "";
beforeAll(async () => {
  affichage = await Affichage.demarrer();
  // A small year made once through the program's own first run.
  annee = mkdtempSync(join(tmpdir(), "velmor-annee-"));
  const p = await Programme.lancer(affichage);
  await ouvrirAvecUnCours(p);
  for (const f of ["velmor.db", "velmor.db-wal"]) {
    const source = join(p.dossiers.application, f);
    if (existsSync(source)) copyFileSync(source, join(annee, f));
  }
  await p.arreter();
}, 120000);
afterAll(() => {
  affichage?.arreter();
  if (annee) rmSync(annee, { recursive: true, force: true });
});

const mediane = (valeurs: number[]) => {
  const tries = [...valeurs].sort((a, b) => a - b);
  return tries[Math.floor(tries.length / 2)]!;
};

it("measures the start and the command round trip", async () => {
  const scripts: number[] = [];
  const accueils: number[] = [];
  const allers: number[] = [];
  const memoires: Memoire[] = [];
  const nus: { script: number; peinture: number; memoire: Memoire }[] = [];
  for (let i = 0; i < 7; i++) {
    const programme = await Programme.lancer(
      affichage,
      (d) => {
        mkdirSync(d.application, { recursive: true });
        for (const f of ["velmor.db", "velmor.db-wal"])
          if (existsSync(join(annee, f))) copyFileSync(join(annee, f), join(d.application, f));
      },
      { rattachable: true },
    );
    const r = await programme.session.executerAsync<Reperes>(accueilDessine);
    scripts.push(r.script - programme.lanceA);
    accueils.push(r.accueil - programme.lanceA);
    // Same settling time as the bare page before reading memory.
    await new Promise((ok) => setTimeout(ok, 1000));
    memoires.push(memoireDesProcessus(join(programme.dossier, "home"), ["WebKitWebDriver", "velmor.sh"]));
    if (i === 0) {
      const durees = await programme.session.executerAsync<number[]>(
        `const fin = arguments[arguments.length - 1];
         (async () => {
           const pont = window.__VELMOR_PONT__;
           // The page's clock is coarse: time runs of 100 calls.
           const d = [];
           for (let serie = 0; serie < 10; serie++) {
             const t = performance.now();
             for (let k = 0; k < 100; k++) {
               await pont.envoyer("plugin:path|join", { paths: ["/a", "b"] }).catch(() => undefined);
             }
             d.push((performance.now() - t) / 100);
           }
           return d;
         })().then(fin);`,
      );
      allers.push(...durees);
    }
    await programme.arreter();
    nus.push(await lancerPageNue(affichage.nom));
  }
  const med = (f: (m: Memoire) => number, l: Memoire[]) => mediane(l.map(f)).toFixed(0);
  const nuPeinture = mediane(nus.map((n) => n.peinture));
  const nuScript = mediane(nus.map((n) => n.script));
  const liste = (l: number[]) => l.map((d) => d.toFixed(0)).join(", ");
  console.log(`bare WebKitGTK page: first script median ${nuScript.toFixed(0)} ms, first paint median ${nuPeinture.toFixed(0)} ms (${liste(nus.map((n) => n.peinture))})`);
  console.log(`launch to the home screen drawn with its fonts: median ${mediane(accueils).toFixed(0)} ms over 7 (${liste(accueils)}); Velmor/bare first paint = ${(mediane(accueils) / nuPeinture).toFixed(2)}`);
  console.log(`launch to the page's first script: median ${mediane(scripts).toFixed(0)} ms (${liste(scripts)}); Velmor/bare first script = ${(mediane(scripts) / nuScript).toFixed(2)}`);
  const nuesMemoires = nus.map((n) => n.memoire);
  console.log(`memory with the home screen shown, Velmor: RSS ${med((m) => m.rssMo, memoires)} MB, PSS ${med((m) => m.pssMo, memoires)} MB (${memoires[0]!.processus.join(", ")})`);
  console.log(`memory once shown, bare page: RSS ${med((m) => m.rssMo, nuesMemoires)} MB, PSS ${med((m) => m.pssMo, nuesMemoires)} MB; PSS ratio ${(mediane(memoires.map((m) => m.pssMo)) / mediane(nuesMemoires.map((m) => m.pssMo))).toFixed(2)}`);
  console.log(`small command round trip: median ${mediane(allers).toFixed(3)} ms (10 runs of 100 sequential calls)`);
}, 300000);
