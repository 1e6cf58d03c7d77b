// Prints, for the real program under Xvfb: launch to the page's first script
// (median of 7 launches, each followed by one of the bare page), its memory
// once the page is shown, and the median round trip of a small command;
// beside them the same start and memory for a bare WebKitGTK page. Figures
// only, no assertion.
// Run: npx vitest run --config vitest.mesures.config.ts

import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { Affichage, Programme, environnementPropre } from "../tests/e2e/programme";
import { memoireDesProcessus, type Memoire } from "./memoire";

const pageNue =
  process.env.VELMOR_PAGE_NUE ??
  join(resolve(fileURLToPath(new URL(".", import.meta.url)), ".."), "build/bench/velmor_page_nue");

// One start of the bare page: time to its first script, and its memory then.
async function lancerPageNue(affichage: string): Promise<{ ms: number; memoire: Memoire }> {
  const dossier = mkdtempSync(join(tmpdir(), "velmor-nue-"));
  const env = environnementPropre(dossier, affichage);
  for (const d of [env.XDG_DATA_HOME!, env.XDG_CONFIG_HOME!, env.XDG_CACHE_HOME!, env.XDG_RUNTIME_DIR!])
    mkdirSync(d, { recursive: true, mode: 0o700 });
  const lanceA = Date.now();
  const p = spawn(pageNue, [], { env, stdio: ["ignore", "pipe", "ignore"] });
  const premier = await new Promise<number>((ok) => {
    let lu = "";
    p.stdout!.on("data", (d: Buffer) => {
      lu += d.toString();
      if (lu.includes("\n")) ok(Number(lu.trim()));
    });
  });
  await new Promise((ok) => setTimeout(ok, 1000));
  const memoire = memoireDesProcessus(env.HOME!);
  p.kill();
  await new Promise((ok) => p.on("exit", ok));
  rmSync(dossier, { recursive: true, force: true });
  return { ms: premier - lanceA, memoire };
}

let affichage: Affichage;
beforeAll(async () => {
  affichage = await Affichage.demarrer();
});
afterAll(() => affichage?.arreter());

const mediane = (valeurs: number[]) => {
  const tries = [...valeurs].sort((a, b) => a - b);
  return tries[Math.floor(tries.length / 2)]!;
};

it("measures the start and the command round trip", async () => {
  const demarrages: number[] = [];
  const allers: number[] = [];
  const memoires: Memoire[] = [];
  const nus: { ms: number; memoire: Memoire }[] = [];
  for (let i = 0; i < 7; i++) {
    const programme = await Programme.lancer(affichage);
    // Module scripts run just before DOMContentLoaded.
    const premierScript = await programme.session.executer<number>(
      `const n = performance.getEntriesByType("navigation")[0];
       return performance.timeOrigin + n.domContentLoadedEventStart;`,
    );
    demarrages.push(premierScript - programme.lanceA);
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
  const nuMs = mediane(nus.map((n) => n.ms));
  console.log(`bare WebKitGTK page to its first script: median ${nuMs.toFixed(0)} ms; Velmor/bare = ${(mediane(demarrages) / nuMs).toFixed(2)}`);
  const nuesMemoires = nus.map((n) => n.memoire);
  console.log(`memory once shown, Velmor: RSS ${med((m) => m.rssMo, memoires)} MB, PSS ${med((m) => m.pssMo, memoires)} MB (${memoires[0]!.processus.join(", ")})`);
  console.log(`memory once shown, bare page: RSS ${med((m) => m.rssMo, nuesMemoires)} MB, PSS ${med((m) => m.pssMo, nuesMemoires)} MB; PSS ratio ${(mediane(memoires.map((m) => m.pssMo)) / mediane(nuesMemoires.map((m) => m.pssMo))).toFixed(2)}`);
  console.log(`launch to the page's first script: median ${mediane(demarrages).toFixed(0)} ms over 7 (${demarrages.map((d) => d.toFixed(0)).join(", ")})`);
  console.log(`small command round trip: median ${mediane(allers).toFixed(3)} ms (10 runs of 100 sequential calls)`);
}, 180000);
