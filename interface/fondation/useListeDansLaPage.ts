import { useLayoutEffect, useRef, useState } from "react";
import { useWindowVirtualizer } from "@tanstack/react-virtual";
import type { Range } from "@tanstack/react-virtual";

export interface OptionsListe {
  count: number;
  // The size an item is given until one is drawn and measured.
  estimation: number;
  overscan: number;
  gap?: number;
  rangeExtractor: (r: Range) => number[];
}

// A list that scrolls with the page and draws only the items in view and a
// margin (each item's element carries `data-index` and is measured). Its
// start in the page is read after each render; an item not yet drawn is
// taken as tall as the first one drawn, so that in a list of like items
// nothing moves as they come into view. Where nothing is laid out (a page
// without layout), `sansMiseEnPage` says so and the caller draws every item.
export function useListeDansLaPage<E extends HTMLElement>({ estimation, ...options }: OptionsListe) {
  const conteneur = useRef<E>(null);
  const [marge, setMarge] = useState(0);
  const [sansMiseEnPage, setSansMiseEnPage] = useState(false);
  const estimee = useRef(estimation);
  const virtuel = useWindowVirtualizer({ ...options, estimateSize: () => estimee.current, scrollMargin: marge });

  // eslint-disable-next-line react-hooks/exhaustive-deps -- after every render: what sits above may have moved; each update is guarded
  useLayoutEffect(() => {
    const c = conteneur.current;
    if (!c) return;
    const boite = c.getBoundingClientRect();
    if (boite.width === 0 && !sansMiseEnPage) setSansMiseEnPage(true);
    const haut = boite.top + window.scrollY;
    if (Math.abs(haut - marge) > 0.5) setMarge(haut);
    const h = c.querySelector("[data-index]")?.getBoundingClientRect().height ?? 0;
    if (h > 0 && Math.abs(h - estimee.current) > 0.5) {
      estimee.current = h;
      virtuel.measure({ keepMeasured: true });
    }
  });
  return { conteneur, virtuel, sansMiseEnPage };
}
