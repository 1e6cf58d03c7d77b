// Test support: a PDF as text with its compressed streams opened and its
// offsets left out, so that two files that differ only in how a zlib packed
// their streams read the same.
import { inflateSync } from "node:zlib";

export function fluxOuverts(octets: Uint8Array): string {
  const pdf = Buffer.from(octets);
  let texte = "";
  let position = 0;
  const entete = /\/Length (\d+)\n\/Filter \/FlateDecode\n>>\nstream\n/g;
  const latin1 = pdf.toString("latin1");
  for (let m = entete.exec(latin1); m; m = entete.exec(latin1)) {
    const debut = m.index + m[0].length;
    const fin = debut + Number(m[1]);
    const ouvert = inflateSync(pdf.subarray(debut, fin)).toString("latin1");
    texte += `${latin1.slice(position, m.index)}/Filter /FlateDecode\n>>\nstream\n${ouvert}`;
    position = fin;
    entete.lastIndex = fin;
  }
  texte += latin1.slice(position);
  return texte.replace(/^\d{10} (\d{5} [nf] )$/gm, "$1").replace(/startxref\n\d+/, "startxref");
}
