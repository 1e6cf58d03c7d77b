import type { LigneSql } from "../hote/commandes";
import type { BaseDonnees, ValeurLiee } from "./BaseDonnees";

// The rows of `requete` (without ORDER BY or LIMIT; among its columns the
// `cles`, which order it without ties), read in slices of `tranche` rows,
// each after the last one's keys, and each turned into its record by `vers`
// as it comes: a list of many thousands would otherwise come back in one
// answer, and be converted in one task, that holds the page meanwhile.
export async function lireParTranches<R>(
  base: BaseDonnees,
  requete: string,
  params: readonly ValeurLiee[],
  cles: readonly string[],
  vers: (ligne: LigneSql) => R,
  tranche = 5000,
): Promise<R[]> {
  const lus: R[] = [];
  const ordre = cles.join(", ");
  let apres: ValeurLiee[] | null = null;
  for (;;) {
    const suite: LigneSql[] = await base.select(
      `SELECT * FROM (${requete})` +
        (apres ? ` WHERE (${ordre}) > (${cles.map(() => "?").join(", ")})` : "") +
        ` ORDER BY ${ordre} LIMIT ?`,
      [...params, ...(apres ?? []), tranche],
    );
    for (const l of suite) lus.push(vers(l));
    const derniere = suite.at(-1);
    if (suite.length < tranche || !derniere) return lus;
    apres = cles.map((c) => derniere[c] as ValeurLiee);
  }
}

// The rows of `requete` for each group (its last parameter the group's key,
// its `cles` ordering the rows within one group), group after group, each
// read by lireParTranches along the table's key; a few groups are asked at
// once, so that a small course waits for a few round trips, not one per
// session, and a lecture hall's answers do not all land together. `vers` is given the group too, which the rows need not repeat:
// one string shared by a session's 100 000 marks instead of 100 000 copies
// of it, in the answer and in memory.
export async function lireParGroupes<G extends ValeurLiee, R>(
  base: BaseDonnees,
  groupes: readonly G[],
  requete: string,
  cles: readonly string[],
  vers: (ligne: LigneSql, groupe: G) => R,
  tranche = 20_000,
  ensemble = 4,
): Promise<R[]> {
  const lus: R[] = [];
  for (let debut = 0; debut < groupes.length; debut += ensemble) {
    const parGroupe = await Promise.all(
      groupes
        .slice(debut, debut + ensemble)
        .map((groupe) => lireParTranches(base, requete, [groupe], cles, (l) => vers(l, groupe), tranche)),
    );
    for (const lignes of parGroupe) for (const r of lignes) lus.push(r);
  }
  return lus;
}
