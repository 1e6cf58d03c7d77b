import { useEffect, useLayoutEffect, useRef } from "react";
import type { RefObject } from "react";

// While the frame's notice about the data file is shown, it keeps a band of
// its own at the top of the window and the screens scroll in `defile` below
// it: sticky over the window's scroll, it would cover the screen's own
// sticky rows (the grades grid's head). The place scrolled to goes from the
// window to `defile` and back, the band's height added, so that nothing the
// teacher was looking at moves.
// `dessine`: whether the frame is drawn yet (it waits for its lists).

// The field typed in, and what is said of it (a refusal under it), kept in
// view of `defile`: the place carried over may be one scroll event late.
function garderLeChampEnVue(defile: HTMLElement): void {
  const actif = document.activeElement;
  // A page without layout has no scrolling to do.
  if (!(actif instanceof HTMLElement) || !defile.contains(actif) || !("scrollIntoView" in actif)) return;
  const decrit = actif.getAttribute("aria-describedby");
  const dit = decrit === null ? null : document.getElementById(decrit);
  if (dit && defile.contains(dit) && "scrollIntoView" in dit) dit.scrollIntoView({ block: "nearest" });
  actif.scrollIntoView({ block: "nearest" });
}
export function useBandeAvis(defile: RefObject<HTMLElement>, dessine: boolean, avecAvis: boolean): void {
  const fenetre = useRef(0);
  const interieur = useRef(0);
  // What the band adds above the screens: the notice, under the header bar.
  const decalage = useRef(0);

  useEffect(() => {
    const element = defile.current;
    const surFenetre = () => {
      fenetre.current = window.scrollY;
    };
    const surInterieur = () => {
      if (element) interieur.current = element.scrollTop;
    };
    window.addEventListener("scroll", surFenetre, { passive: true });
    element?.addEventListener("scroll", surInterieur, { passive: true });
    return () => {
      window.removeEventListener("scroll", surFenetre);
      element?.removeEventListener("scroll", surInterieur);
    };
  }, [defile, dessine]);

  useLayoutEffect(() => {
    const element = defile.current;
    if (!element) return;
    if (avecAvis) {
      const barre = element.parentElement?.querySelector(".barre")?.getBoundingClientRect().bottom ?? 0;
      decalage.current = Math.max(0, element.getBoundingClientRect().top - barre);
      element.scrollTop = fenetre.current > 0 ? fenetre.current + decalage.current : 0;
      garderLeChampEnVue(element);
      interieur.current = element.scrollTop;
    } else if (interieur.current > 0) {
      window.scrollTo(0, Math.max(0, interieur.current - decalage.current));
      interieur.current = 0;
    }
    if (!avecAvis || typeof ResizeObserver === "undefined") return;
    // The room under the band, for the screens sized on the window's height.
    const mesurer = () => element.style.setProperty("--hauteur-defile", `${element.clientHeight}px`);
    mesurer();
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(element);
    return () => observateur.disconnect();
  }, [defile, dessine, avecAvis]);
}
