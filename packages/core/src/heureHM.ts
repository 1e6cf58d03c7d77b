// A time of day written "HH:MM", from 00:00 to 23:59.
export type HeureHM = string & { readonly __marque: "HeureHM" };

export function estHeureHM(texte: unknown): texte is HeureHM {
  return typeof texte === "string" && /^(?:[01]\d|2[0-3]):[0-5]\d$/.test(texte);
}
