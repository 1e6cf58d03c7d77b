import type { KeyboardEvent } from "react";
import { estFleche, tuileVoisine } from "./tuileVoisine";

// Arrow keys on a roll-call tile move the focus to the neighbouring tile, as
// the tiles stand on screen.
export function deplacerFocus(e: KeyboardEvent<HTMLElement>): void {
  if (!estFleche(e.key) || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
  const tuiles = Array.from(e.currentTarget.querySelectorAll<HTMLButtonElement>("button.tuile"));
  const depuis = tuiles.indexOf(e.target as HTMLButtonElement);
  if (depuis < 0) return;
  // Arrows on a tile never scroll the page.
  e.preventDefault();
  const places = tuiles.map((t) => {
    const r = t.getBoundingClientRect();
    return { gauche: r.left, haut: r.top };
  });
  const vers = tuileVoisine(places, depuis, e.key);
  if (vers !== null) tuiles[vers]!.focus();
}
