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
    const mesurer = () => rail.style.setProperty("--rail-haut", `${Math.max(0, rail.getBoundingClientRect().top)}px`);
    mesurer();
    window.addEventListener("scroll", mesurer, { passive: true });
    window.addEventListener("resize", mesurer);
    const page = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(mesurer);
    page?.observe(document.body);
    return () => {
      window.removeEventListener("scroll", mesurer);
      window.removeEventListener("resize", mesurer);
      page?.disconnect();
    };
  }, [ref]);
}
