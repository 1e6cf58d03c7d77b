// What a list that draws only the items in view shows: the page brought to
// its top, the items matching `css` that lie in the window, each told by
// `decrire` (a page expression of `x`), and how many are drawn in all.
import type { Programme } from "./programme";

export const dessinesALaVue = (p: Programme, css: string, decrire: string) =>
  p.session.executerAsync<{ vus: string[]; dessines: number }>(
    `const fin = arguments[arguments.length - 1];
     scrollTo(0, 0);
     requestAnimationFrame(() => requestAnimationFrame(() => {
       const t = [...document.querySelectorAll(arguments[0])];
       const vue = t.filter((x) => { const r = x.getBoundingClientRect(); return r.bottom > 0 && r.top < innerHeight; });
       fin({ vus: vue.map((x) => ${decrire}), dessines: t.length });
     }));`,
    css,
  );
