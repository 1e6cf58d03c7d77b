import { useRef } from "react";
import type { MouseEvent } from "react";

// A backdrop closes on a click only when the press also began on it: a text
// selection dragged out of the box ends with a click on the backdrop, and
// must not close the box and lose what was typed.
export function useClicVoile(fermer: () => void) {
  const presseSurVoile = useRef(false);
  return {
    onMouseDown: (e: MouseEvent<HTMLElement>) => {
      presseSurVoile.current = e.target === e.currentTarget;
    },
    onClick: (e: MouseEvent<HTMLElement>) => {
      const fermerIci = presseSurVoile.current && e.target === e.currentTarget;
      presseSurVoile.current = false;
      if (fermerIci) fermer();
    },
  };
}
