import { texteNormalise } from "@velmor/core/texteNormalise";

// A record's values as the repositories write them: every text in one
// Unicode form, whether typed, pasted or read from a pack. Numbers, nulls and
// what the file already holds are left as they are.
export function textesNormalises<T extends object>(valeurs: T): T {
  return Object.fromEntries(
    Object.entries(valeurs).map(([cle, valeur]) => [cle, typeof valeur === "string" ? texteNormalise(valeur) : valeur]),
  ) as T;
}
