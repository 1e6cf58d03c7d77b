import { useEffect, useRef } from "react";

export type SensTab = "avant" | "arriere";

// Which way the last key moved the focus, while it was Tab: a list that draws
// only what is in view sends a focus coming in by Tab to its true first or
// last item. Any other key or a pointer clears it.
export function useEntreeParTab(): { readonly current: SensTab | null } {
  const sens = useRef<SensTab | null>(null);
  useEffect(() => {
    const touche = (e: KeyboardEvent) => {
      sens.current = e.key === "Tab" ? (e.shiftKey ? "arriere" : "avant") : null;
    };
    const pointeur = () => {
      sens.current = null;
    };
    document.addEventListener("keydown", touche, true);
    document.addEventListener("pointerdown", pointeur, true);
    return () => {
      document.removeEventListener("keydown", touche, true);
      document.removeEventListener("pointerdown", pointeur, true);
    };
  }, []);
  return sens;
}
