import type { Range } from "@tanstack/react-virtual";

// At most this many rows not drawn yet go into one commit: a panel scrolled
// a screen at a frame (its scroll bar dragged) then lays out and paints half
// a screen of new rows at a time, those in view first, the others in the
// next frames, instead of holding the page for a whole screen of fields.
export const nouvellesParCommit = 10;

// Of the rows `voulus` (ascending), those to draw now, given the rows
// `dessines` by the last commit. The rows of `toujours` (the focus is in
// them or goes to them) are never held back. The first picture too starts
// with the top of the view: the tab that opens is then painted a frame
// sooner, and the rest of the view comes in the next.
export function limiterNouvelles(
  voulus: readonly number[],
  dessines: ReadonlySet<number>,
  range: Range,
  toujours: ReadonlySet<number>,
): number[] {
  const nouvelles = voulus.filter((i) => !dessines.has(i) && !toujours.has(i));
  if (nouvelles.length <= nouvellesParCommit) return [...voulus];
  // Rows in view from the top, then the margin nearest the view.
  const ecart = (i: number) =>
    i < range.startIndex
      ? range.count + range.startIndex - i
      : i > range.endIndex
        ? range.count + i - range.endIndex
        : i - range.startIndex;
  const prises = new Set([...nouvelles].sort((a, b) => ecart(a) - ecart(b)).slice(0, nouvellesParCommit));
  return voulus.filter((i) => dessines.has(i) || toujours.has(i) || prises.has(i));
}
