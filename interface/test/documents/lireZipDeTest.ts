// Test support: the entries of a zip archive (an XLSX workbook), read from
// its central directory, so tests check the written XML without reading the
// workbook back through the library that wrote it.
import { inflateRawSync } from "node:zlib";

export function lireZip(octets: Uint8Array): Map<string, string> {
  const vue = new DataView(octets.buffer, octets.byteOffset, octets.byteLength);
  let fin = octets.length - 22;
  while (fin >= 0 && vue.getUint32(fin, true) !== 0x06054b50) fin -= 1;
  if (fin < 0) throw new Error("not a zip archive");
  const nombre = vue.getUint16(fin + 10, true);
  let position = vue.getUint32(fin + 16, true);
  const entrees = new Map<string, string>();
  const texte = new TextDecoder();
  for (let i = 0; i < nombre; i++) {
    const methode = vue.getUint16(position + 10, true);
    const taille = vue.getUint32(position + 20, true);
    const longueurNom = vue.getUint16(position + 28, true);
    const longueurExtra = vue.getUint16(position + 30, true);
    const longueurNote = vue.getUint16(position + 32, true);
    const locale = vue.getUint32(position + 42, true);
    const nom = texte.decode(octets.subarray(position + 46, position + 46 + longueurNom));
    const debut = locale + 30 + vue.getUint16(locale + 26, true) + vue.getUint16(locale + 28, true);
    const donnees = octets.subarray(debut, debut + taille);
    entrees.set(nom, texte.decode(methode === 8 ? inflateRawSync(donnees) : donnees));
    position += 46 + longueurNom + longueurExtra + longueurNote;
  }
  return entrees;
}
