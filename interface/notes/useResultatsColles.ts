import { type RefObject, useLayoutEffect } from "react";

// The result columns stay at the grid's right edge while the marks scroll
// under them: each one sticks where the result columns after it end, which
// the table gives as the custom properties --resultat-<k> (k from 0, in
// column order). Measured again whenever a result column changes width.
export function useResultatsColles(table: RefObject<HTMLTableElement | null>): void {
  useLayoutEffect(() => {
    const t = table.current;
    if (!t) return;
    const tetes = () => [...t.querySelectorAll<HTMLElement>("thead th.resultat")];
    const placer = () => {
      const liste = tetes();
      let droite = 0;
      for (let k = liste.length - 1; k >= 0; k--) {
        t.style.setProperty(`--resultat-${k}`, `${droite}px`);
        droite += liste[k]!.getBoundingClientRect().width;
      }
    };
    placer();
    if (typeof ResizeObserver === "undefined") return;
    const observateur = new ResizeObserver(placer);
    for (const tete of tetes()) observateur.observe(tete);
    return () => observateur.disconnect();
  }, [table]);
}
