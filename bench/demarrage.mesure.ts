// Prints, for the real program under Xvfb: launch to the page's first script
// (median of 5 launches) and the median round trip of a small command over
// 1 000 sequential calls. Figures only, no assertion.
// Run: npx vitest run --config vitest.mesures.config.ts

import { afterAll, beforeAll, it } from "vitest";
import { Affichage, Programme } from "../tests/e2e/programme";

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
  for (let i = 0; i < 5; i++) {
    const programme = await Programme.lancer(affichage);
    // Module scripts run just before DOMContentLoaded.
    const premierScript = await programme.session.executer<number>(
      `const n = performance.getEntriesByType("navigation")[0];
       return performance.timeOrigin + n.domContentLoadedEventStart;`,
    );
    demarrages.push(premierScript - programme.lanceA);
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
  }
  console.log(`launch to the page's first script: median ${mediane(demarrages).toFixed(0)} ms over 5 (${demarrages.map((d) => d.toFixed(0)).join(", ")})`);
  console.log(`small command round trip: median ${mediane(allers).toFixed(3)} ms (10 runs of 100 sequential calls)`);
}, 180000);
