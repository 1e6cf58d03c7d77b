import { type RefObject, useLayoutEffect, useRef } from "react";

// The offsets last measured, which a grid opened again starts from: its
// first measure then finds them right and writes nothing, instead of
// restyling and laying out the grid a second time before its first picture.
let derniers: readonly string[] = [];

// The result columns stay at the grid's right edge while the marks scroll
// under them: each cell of result column k (class resultat-k, k from 0 in
// column order) sticks where the result columns after it end. The offsets
// are written on those cells themselves: a custom property set on the table
// would restyle every field of the grid, some 50 ms for a class of 40.
export function useResultatsColles(table: RefObject<HTMLTableElement | null>): void {
  const decalages = useRef<readonly string[]>(derniers);
  // Rows drawn since the last measure take the offsets too.
  useLayoutEffect(() => {
    if (table.current) poser(table.current, decalages.current);
  });
  useLayoutEffect(() => {
    const t = table.current;
    if (!t) return;
    const tetes = () => [...t.querySelectorAll<HTMLElement>("thead th.resultat")];
    const placer = () => {
      decalages.current = mesurer(tetes());
      derniers = decalages.current;
      poser(t, decalages.current);
    };
    if (typeof ResizeObserver === "undefined") {
      placer();
      return;
    }
    // Its first report comes once the grid is laid out and before it is
    // painted: the measure forces no layout of its own.
    const observateur = new ResizeObserver(placer);
    for (const tete of tetes()) observateur.observe(tete);
    return () => observateur.disconnect();
  }, [table]);
}

function mesurer(tetes: readonly HTMLElement[]): string[] {
  const largeurs = tetes.map((tete) => tete.getBoundingClientRect().width);
  const decalages: string[] = [];
  let droite = 0;
  for (let k = largeurs.length - 1; k >= 0; k--) {
    decalages[k] = `${droite}px`;
    droite += largeurs[k]!;
  }
  return decalages;
}

function poser(table: HTMLTableElement, decalages: readonly string[]): void {
  decalages.forEach((decalage, k) => {
    for (const cellule of table.querySelectorAll<HTMLElement>(`.resultat-${k}`))
      if (cellule.style.right !== decalage) cellule.style.right = decalage;
  });
}
