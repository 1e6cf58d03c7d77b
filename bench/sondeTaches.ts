// A probe in the page for the benchmarks that time a screen: from a start
// (now, or the next Enter key pressed) to the moment a page expression first
// holds, and the longest task the main thread ran meanwhile and until the
// page has been calm for a second. WebKitGTK has no 'longtask' entries
// (checked at install): a 10 ms timer chain's widest lag reads the tasks.

import { attendre } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";

export interface Lecture {
  premier: number;
  pire: number;
}

const installation = `
  if (!window.__sondeTaches) {
    const periode = 10;
    const s = { actif: false, debut: 0, premier: null, pire: 0, calme: 0, fini: null, entree: false,
                longues: PerformanceObserver.supportedEntryTypes?.includes("longtask") ?? false };
    let dernier = performance.now();
    const tic = () => {
      const t = performance.now();
      const retard = t - dernier - periode;
      dernier = t;
      if (s.actif && !s.entree) {
        if (retard > s.pire) s.pire = retard;
        if (retard > 50) s.calme = t;
        if (s.premier === null) {
          let r = false;
          try { r = !!s.fini(); } catch { r = false; }
          if (r) { s.premier = t - s.debut; s.calme = Math.max(s.calme, t); }
        }
      }
      setTimeout(tic, periode);
    };
    setTimeout(tic, periode);
    if (s.longues) new PerformanceObserver((l) => {
      for (const e of l.getEntries()) if (s.actif && !s.entree) s.pire = Math.max(s.pire, e.duration);
    }).observe({ entryTypes: ["longtask"] });
    // A typed mark counts from its Enter key, caught before the page's own handlers.
    document.addEventListener("keydown", (e) => {
      if (s.actif && s.entree && e.key === "Enter") { s.entree = false; s.debut = performance.now(); s.calme = s.debut; }
    }, true);
    window.__sondeTaches = s;
  }
  return window.__sondeTaches.longues;`;

// Puts the probe in the page; true where the engine gives 'longtask' entries.
export const installerSonde = (p: Programme) => p.session.executer<boolean>(installation);

// Starts a reading: `fini` is a page expression, `depuisEntree` starts the
// clock at the next Enter key instead of now.
export const commencer = (p: Programme, fini: string, depuisEntree = false) =>
  p.session.executer(
    `const s = window.__sondeTaches;
     Object.assign(s, { actif: true, debut: performance.now(), premier: null, pire: 0, entree: arguments[0],
                        fini: () => (${fini}) });
     s.calme = s.debut;`,
    depuisEntree,
  );

// The reading, once `fini` held and the page stayed calm a second after it.
export async function lire(p: Programme, delai = 120_000): Promise<Lecture> {
  return attendre(
    () =>
      p.session.executer<Lecture | null>(
        `const s = window.__sondeTaches; const t = performance.now();
         if (s.premier === null || t - s.calme < 1000) return null;
         s.actif = false;
         return { premier: s.premier, pire: s.pire };`,
      ),
    "the step's end and a calm page",
    delai,
  );
}

// `action` (a page script body) run after the reading started, out of the
// driver's command; the reading waits up to `delai` for `fini` and the calm.
export async function mesurer(p: Programme, action: string, fini: string, delai = 120_000): Promise<Lecture> {
  await commencer(p, fini);
  await p.session.executer(`setTimeout(() => { ${action} }, 0)`);
  return lire(p, delai);
}
