import type { BaseDonnees, ValeurLiee } from "./BaseDonnees";

// The rows of `requete` (without ORDER BY or LIMIT; among its columns the
// `cles`, which order it without ties), read in slices of `tranche` rows,
// each after the last one's keys: a list of many thousands would otherwise
// come back in one answer that holds the page while it is taken in.
export async function lireParTranches<T extends Record<string, unknown>>(
  base: BaseDonnees,
  requete: string,
  params: readonly ValeurLiee[],
  cles: readonly string[],
  tranche = 5000,
): Promise<T[]> {
  const lignes: T[] = [];
  const ordre = cles.join(", ");
  let apres: ValeurLiee[] | null = null;
  for (;;) {
    const suite: T[] = await base.select<T>(
      `SELECT * FROM (${requete})` +
        (apres ? ` WHERE (${ordre}) > (${cles.map(() => "?").join(", ")})` : "") +
        ` ORDER BY ${ordre} LIMIT ?`,
      [...params, ...(apres ?? []), tranche],
    );
    for (const l of suite) lignes.push(l);
    const derniere = suite.at(-1);
    if (suite.length < tranche || !derniere) return lignes;
    apres = cles.map((c) => derniere[c] as ValeurLiee);
  }
}
