import { useCallback, useEffect, useRef, useState } from "react";
import { defaultRangeExtractor } from "@tanstack/react-virtual";
import type { Range } from "@tanstack/react-virtual";
import { limiterNouvelles } from "./limiterNouvelles";

// A virtualizer's range extractor: the items in view and its margin, and
// `gardes` wherever the view is, with at most `parCommit` items not drawn
// yet in one frame (`premiers` in the list's first picture, which the rest
// of its screen shares); those held back are asked for in the next frame.
export function useDessinParTranches(
  gardes: readonly number[],
  parCommit: number,
  premiers = parCommit,
): (r: Range) => number[] {
  // What the last frame painted: the renders of one frame (a layout effect
  // may render again before the paint) all count from it.
  const peints = useRef<ReadonlySet<number>>(new Set());
  const choisis = useRef<ReadonlySet<number>>(new Set());
  const retenues = useRef(false);
  const [suite, setSuite] = useState(0);
  const cle = gardes.join(" ");
  const extraire = useCallback(
    (r: Range) => {
      const toujours = new Set(gardes.filter((i) => i >= 0 && i < r.count));
      const voulus = [...new Set([...defaultRangeExtractor(r), ...toujours])].sort((a, b) => a - b);
      const nombre = peints.current.size === 0 ? premiers : parCommit;
      const dessin = limiterNouvelles(voulus, peints.current, r, toujours, nombre);
      choisis.current = new Set(dessin);
      retenues.current = dessin.length < voulus.length;
      return dessin;
    },
    // Read through `cle`; a new `suite` makes a new function, which the
    // virtualizer asks again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [cle, parCommit, premiers, suite],
  );
  useEffect(() => {
    const image = requestAnimationFrame(() => {
      peints.current = choisis.current;
      if (retenues.current) setSuite((n) => n + 1);
    });
    return () => cancelAnimationFrame(image);
  });
  return extraire;
}
