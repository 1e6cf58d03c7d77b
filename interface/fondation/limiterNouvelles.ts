import type { Range } from "@tanstack/react-virtual";

// Of the items `voulus` (ascending) of a list drawn as it comes into view,
// those to draw now, given the items `dessines` by the last commit: at most
// `parCommit` not drawn yet, those in view from the top first, then the
// margin nearest the view. A list opened, or scrolled a screen at a frame
// (its scroll bar dragged), then lays out and paints part of the view at a
// time instead of holding the page for a whole screen of items. The items of
// `toujours` (the focus is in them or goes to them) are never held back.
export function limiterNouvelles(
  voulus: readonly number[],
  dessines: ReadonlySet<number>,
  range: Range,
  toujours: ReadonlySet<number>,
  parCommit: number,
): number[] {
  const nouvelles = voulus.filter((i) => !dessines.has(i) && !toujours.has(i));
  if (nouvelles.length <= parCommit) return [...voulus];
  const ecart = (i: number) =>
    i < range.startIndex
      ? range.count + range.startIndex - i
      : i > range.endIndex
        ? range.count + i - range.endIndex
        : i - range.startIndex;
  const prises = new Set([...nouvelles].sort((a, b) => ecart(a) - ecart(b)).slice(0, parCommit));
  return voulus.filter((i) => dessines.has(i) || toujours.has(i) || prises.has(i));
}
