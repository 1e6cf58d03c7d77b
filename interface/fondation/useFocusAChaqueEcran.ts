import { useEffect, useLayoutEffect, useRef } from "react";
import { useLocation } from "react-router-dom";
import { abandonnerAttente, cibleDeLEcran, focaliserDesQueDessine, selecteurDeLEtat } from "./focusEcran";

// At each change of screen (a new path: the rail, the palette, a button, a
// tab of the course), the focus goes to the new screen's heading, or to what
// the navigation or the screen named, once drawn. The first screen of a
// start keeps the focus as it is. A change of query only (a selected row)
// is the same screen: the focus stays.
export function useFocusAChaqueEcran(): void {
  const { pathname, state } = useLocation();
  const vu = useRef(pathname);
  const etat = useRef<unknown>(state);
  // Before the effect below, in the same commit.
  useLayoutEffect(() => {
    etat.current = state;
  });
  useEffect(() => {
    if (vu.current === pathname) return;
    vu.current = pathname;
    const selecteur = selecteurDeLEtat(etat.current);
    focaliserDesQueDessine(() => cibleDeLEcran(selecteur));
  }, [pathname]);
  useEffect(() => abandonnerAttente, []);
}

// The same for a view that replaces another inside one screen, the path
// unchanged: when `vue` changes, the focus goes to what `trouver` gives
// once drawn, unless the new view placed it itself.
export function useFocusALaVue(vue: unknown, trouver: () => HTMLElement | null): void {
  const vue0 = useRef(vue);
  const cible = useRef(trouver);
  useLayoutEffect(() => {
    cible.current = trouver;
  });
  useEffect(() => {
    if (Object.is(vue0.current, vue)) return;
    vue0.current = vue;
    focaliserDesQueDessine(() => cible.current());
  }, [vue]);
}
