// What a list that draws only the items in view shows: the page brought to
// its top and, once the items there are all drawn (some come a frame or two
// after the others), the items matching `css` that lie in the window, each
// told by `decrire` (a page expression of `x`), and how many are drawn in all.
import type { Programme } from "./programme";

export const dessinesALaVue = (p: Programme, css: string, decrire: string) =>
  p.session.executerAsync<{ vus: string[]; dessines: number }>(
    `const fin = arguments[arguments.length - 1];
     scrollTo(0, 0);
     // Drawn items leave no hole taller than a gap between two of them from
     // the first in the window to the window's bottom, or the list's end.
     const rempli = (vue) => {
       if (vue.length === 0) return false;
       const liste = vue[0].closest('[role="list"], tbody').getBoundingClientRect();
       const bas = Math.min(innerHeight, liste.bottom) - 24;
       let atteint = -Infinity;
       for (const r of vue.map((x) => x.getBoundingClientRect()).sort((a, b) => a.top - b.top)) {
         if (atteint > -Infinity && r.top > atteint + 24) return false;
         atteint = Math.max(atteint, r.bottom);
       }
       return atteint >= bas;
     };
     const image = () => {
       const t = [...document.querySelectorAll(arguments[0])];
       const vue = t.filter((x) => { const r = x.getBoundingClientRect(); return r.bottom > 0 && r.top < innerHeight; });
       if (!rempli(vue)) return requestAnimationFrame(image);
       fin({ vus: vue.map((x) => ${decrire}), dessines: t.length });
     };
     requestAnimationFrame(() => requestAnimationFrame(image));`,
    css,
  );
