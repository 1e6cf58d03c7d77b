import { useLayoutEffect } from "react";
import { useLocation } from "react-router-dom";

// The router keeps the window's scroll position from one screen to the next:
// a screen opened from a scrolled page would start with its title out of view.
// Only the path counts, so a change of query (a selected row) keeps the place.
export function useHautAChaqueEcran(): void {
  const { pathname } = useLocation();
  useLayoutEffect(() => {
    (document.scrollingElement ?? document.documentElement).scrollTop = 0;
    // Under the file notice's band, the screens scroll in a box of their own.
    const defile = document.querySelector(".avec-avis > .defile");
    if (defile) defile.scrollTop = 0;
  }, [pathname]);
}
