// The number of an id given in the query, or undefined when absent or empty.
export function idDeRequete(texte: string | null): number | undefined {
  return texte === null || texte === "" ? undefined : Number(texte);
}
