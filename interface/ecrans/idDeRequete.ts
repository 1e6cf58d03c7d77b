// The number of an id given in the query; undefined when the key is absent,
// empty or not a number, so that a malformed query falls back to the default.
export function idDeRequete(texte: string | null): number | undefined {
  if (texte === null || texte === "") return undefined;
  const n = Number(texte);
  return Number.isFinite(n) ? n : undefined;
}
