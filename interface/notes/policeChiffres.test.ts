import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { policeChiffres } from "./policeChiffres";

// The tables of a WOFF file, inflated.
function tables(chemin: string): Record<string, Buffer> {
  const octets = readFileSync(chemin);
  const resultat: Record<string, Buffer> = {};
  for (let i = 0; i < octets.readUInt16BE(12); i++) {
    const o = 44 + 20 * i;
    const debut = octets.readUInt32BE(o + 4);
    const compresse = octets.readUInt32BE(o + 8);
    const donnees = octets.subarray(debut, debut + compresse);
    resultat[octets.toString("latin1", o, o + 4)] =
      compresse < octets.readUInt32BE(o + 12) ? inflateSync(donnees) : donnees;
  }
  return resultat;
}

describe("policeChiffres", () => {
  it.each([300, 400, 500])("takes the advances of the figures face at weight %s", (graisse) => {
    const t = tables(`node_modules/@fontsource/dm-mono/files/dm-mono-latin-${graisse}-normal.woff`);
    const unites = t.head!.readUInt16BE(18);
    const avances = new Set<number>();
    for (let i = 0; i < t.hhea!.readUInt16BE(34); i++) avances.add(t.hmtx!.readUInt16BE(4 * i) / unites);
    // Marks that combine with the letter before them take no room of their own.
    avances.delete(0);
    expect([...avances].map((a) => policeChiffres.largeur("0", 10) / 10 / a)).toEqual([1]);
  });

  it.each<[string, number, number]>([
    ["70", 10, 12],
    ["100", 10, 18],
    ["98–100", 9, 32.4],
    ["", 9, 0],
  ])("%j at size %s takes %s units", (texte, taille, attendu) => {
    expect(policeChiffres.largeur(texte, taille)).toBeCloseTo(attendu, 10);
  });
});
