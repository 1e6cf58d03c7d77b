import { useLayoutEffect } from "react";
import type { RefObject } from "react";

// Notices that stick to the top of the window would cover the field that the
// focus or a scrolled-to row brings under them: the page keeps their height
// as scroll padding, and the later ones stick below the earlier ones.
const hauteurs = new Map<object, { ordre: number; hauteur: number }>();

function appliquer(): void {
  const style = document.documentElement.style;
  const rangees = [...hauteurs.values()].sort((a, b) => a.ordre - b.ordre);
  const total = rangees.reduce((somme, r) => somme + r.hauteur, 0);
  style.scrollPaddingTop = total > 0 ? `${total + 8}px` : "";
  // The same for the screens' own scroll under the file notice's band.
  style.setProperty("--reserve-haut", style.scrollPaddingTop || "0px");
  // Where the second notice sticks: under the first one.
  style.setProperty("--reserve-fichier", `${rangees[0]?.ordre === 0 ? rangees[0].hauteur : 0}px`);
}

// `ordre` 0 for the frame's notice about the file, 1 for a screen's.
export function useReserveEnHaut(ref: RefObject<HTMLElement | null>, ordre: number, present: boolean): void {
  useLayoutEffect(() => {
    const element = ref.current;
    if (!present || !element) return;
    const cle = {};
    const mesurer = () => {
      hauteurs.set(cle, { ordre, hauteur: element.getBoundingClientRect().height });
      appliquer();
    };
    mesurer();
    const observateur = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(mesurer);
    observateur?.observe(element);
    return () => {
      observateur?.disconnect();
      hauteurs.delete(cle);
      appliquer();
    };
  }, [ref, ordre, present]);
}
