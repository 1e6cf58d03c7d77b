// The tile an arrow key moves the focus to, in reading order: left and right
// go to the previous and next tile (across the end of a row), up and down to
// the tile of the same column in the row above or below, or to the last tile
// where the row below is shorter. Null where there is none. By position in
// the list, not on screen: the tiles out of view are not drawn.

export type Fleche = "ArrowLeft" | "ArrowRight" | "ArrowUp" | "ArrowDown";

export function estFleche(touche: string): touche is Fleche {
  return touche === "ArrowLeft" || touche === "ArrowRight" || touche === "ArrowUp" || touche === "ArrowDown";
}

export function tuileVoisine(total: number, colonnes: number, depuis: number, fleche: Fleche): number | null {
  if (depuis < 0 || depuis >= total) return null;
  if (fleche === "ArrowLeft") return depuis > 0 ? depuis - 1 : null;
  if (fleche === "ArrowRight") return depuis < total - 1 ? depuis + 1 : null;
  if (fleche === "ArrowUp") return depuis >= colonnes ? depuis - colonnes : null;
  const rangee = Math.floor(depuis / colonnes);
  return rangee < Math.floor((total - 1) / colonnes) ? Math.min(depuis + colonnes, total - 1) : null;
}
