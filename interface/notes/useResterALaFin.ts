import { type RefObject, useLayoutEffect, useRef } from "react";

// Of a drift from the end, what the panel's own rows may make as they are
// measured (each a few pixels off the estimate): a teacher's scroll up goes
// further.
const derive = 48;

// A panel scrolled to its end stays there while the rows drawn since come
// and are measured, some a frame or two after the others; a scroll up lets
// it go.
export function useResterALaFin(panneau: RefObject<HTMLElement | null>, contenu: RefObject<HTMLElement | null>) {
  const aLaFin = useRef(false);
  const rattraper = () => {
    const g = panneau.current;
    if (g && aLaFin.current && g.scrollHeight - g.scrollTop - g.clientHeight > 0.5) g.scrollTop = g.scrollHeight;
  };
  useLayoutEffect(rattraper);
  useLayoutEffect(() => {
    const g = panneau.current;
    const c = contenu.current;
    if (!g || !c) return;
    const surDefilement = () => {
      const reste = g.scrollHeight - g.scrollTop - g.clientHeight;
      aLaFin.current = g.scrollTop > 0 && reste <= (aLaFin.current ? derive : 1);
    };
    g.addEventListener("scroll", surDefilement, { passive: true });
    const observateur = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(rattraper);
    observateur?.observe(c);
    return () => {
      g.removeEventListener("scroll", surDefilement);
      observateur?.disconnect();
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the refs' elements live as long as the grid
  }, [panneau, contenu]);
}
