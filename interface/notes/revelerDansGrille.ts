// Room left for the scroll bars, drawn over the content.
const margeBarres = 16;

// The web view does not scroll a field focused by a key or a script into
// view, and a field brought in by the browser's own minimal scroll would sit
// under the grid's sticky head or student column: scroll the grid's panel,
// then the page, so that the whole cell is drawn clear of them, of the
// results kept at the right edge and of the panel's scroll bars.
export function revelerDansGrille(champ: HTMLElement, panneau: HTMLElement): void {
  const cellule = champ.closest("td");
  const ligne = cellule?.parentElement;
  if (!cellule || !(ligne instanceof HTMLTableRowElement) || ligne.cells[0] === cellule) return;
  const c = cellule.getBoundingClientRect();
  const zone = panneau.getBoundingClientRect();
  const gauche = ligne.cells[0]!.getBoundingClientRect().right;
  const haut = panneau.querySelector("thead th")?.getBoundingClientRect().bottom ?? zone.top;
  const resultats = ligne.querySelector("td.resultat")?.getBoundingClientRect().left ?? Infinity;
  const droite = Math.min(zone.left + panneau.clientLeft + panneau.clientWidth - margeBarres, resultats);
  const bas = zone.top + panneau.clientTop + panneau.clientHeight - margeBarres;
  if (c.left < gauche) panneau.scrollLeft -= gauche - c.left;
  else if (c.right > droite) panneau.scrollLeft += c.right - droite;
  if (c.top < haut) panneau.scrollTop -= haut - c.top;
  else if (c.bottom > bas) panneau.scrollTop += c.bottom - bas;
  // The cell now lies inside the panel: only the page may still move.
  cellule.scrollIntoView?.({ block: "nearest", inline: "nearest" });
}
