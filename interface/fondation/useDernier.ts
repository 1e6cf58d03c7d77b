import { useLayoutEffect, useRef } from "react";

// The latest `valeur` given, for the callbacks that effects and listeners
// call later without being restarted when it changes. Set once each render
// is committed, before any effect runs: never read it while rendering.
export function useDernier<T>(valeur: T): { readonly current: T } {
  const ref = useRef(valeur);
  useLayoutEffect(() => {
    ref.current = valeur;
  });
  return ref;
}
