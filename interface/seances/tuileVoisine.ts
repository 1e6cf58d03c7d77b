// The tile an arrow key moves the focus to, in reading order: left and right
// go to the previous and next tile (across the end of a row), up and down to
// the nearest tile of the row above or below. Null where there is none.

export interface PlaceTuile {
  gauche: number;
  haut: number;
}

export type Fleche = "ArrowLeft" | "ArrowRight" | "ArrowUp" | "ArrowDown";

export function estFleche(touche: string): touche is Fleche {
  return touche === "ArrowLeft" || touche === "ArrowRight" || touche === "ArrowUp" || touche === "ArrowDown";
}

export function tuileVoisine(places: readonly PlaceTuile[], depuis: number, fleche: Fleche): number | null {
  const ici = places[depuis];
  if (!ici) return null;
  if (fleche === "ArrowLeft") return depuis > 0 ? depuis - 1 : null;
  if (fleche === "ArrowRight") return depuis < places.length - 1 ? depuis + 1 : null;
  const versLeBas = fleche === "ArrowDown";
  // The nearest row beyond this one, then its tile nearest in x.
  let rangee: number | null = null;
  for (const p of places) {
    const auDela = versLeBas ? p.haut > ici.haut : p.haut < ici.haut;
    if (auDela && (rangee === null || Math.abs(p.haut - ici.haut) < Math.abs(rangee - ici.haut))) rangee = p.haut;
  }
  if (rangee === null) return null;
  let meilleure: number | null = null;
  places.forEach((p, i) => {
    if (p.haut !== rangee) return;
    if (meilleure === null || Math.abs(p.gauche - ici.gauche) < Math.abs(places[meilleure]!.gauche - ici.gauche))
      meilleure = i;
  });
  return meilleure;
}
