import { type RefObject, useLayoutEffect } from "react";

// The sticky rail starts below the header bar while the page is at its top:
// its height is the room left under its top edge (kept in "--rail-haut" for
// the stylesheet), so that its end stays in the window at any scroll. Read
// again on a scroll, a resize, and a change of the page's size (a new
// screen, the fonts arriving).
export function useRailDansLaFenetre(ref: RefObject<HTMLElement>): void {
  useLayoutEffect(() => {
    const rail = ref.current;
    if (!rail) return;
    // Past the header the sticky rail's top no longer moves: the style is
    // written only when it changes, so a scroll does not invalidate layout.
    let haut = "";
    const mesurer = () => {
      const valeur = `${Math.max(0, rail.getBoundingClientRect().top)}px`;
      if (valeur === haut) return;
      haut = valeur;
      rail.style.setProperty("--rail-haut", valeur);
    };
    mesurer();
    // Captured: under the file notice's band the screens scroll in a box.
    window.addEventListener("scroll", mesurer, { passive: true, capture: true });
    window.addEventListener("resize", mesurer);
    const page = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(mesurer);
    page?.observe(document.body);
    return () => {
      window.removeEventListener("scroll", mesurer, { capture: true });
      window.removeEventListener("resize", mesurer);
      page?.disconnect();
    };
  }, [ref]);
}
