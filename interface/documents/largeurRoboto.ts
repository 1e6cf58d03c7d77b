// Widths of the documents' body face (Roboto Regular, the file the PDFs
// are drawn with), to decide in the document itself what a cell of one line
// can hold. Kerning is left out: it only ever narrows these texts, so a text
// measured here is never narrower on the page.

// Advances in font units, 2048 to the em.
const unitesParEm = 2048;
// U+0020 to U+007E.
const latinDeBase = [
  508, 528, 656, 1261, 1151, 1500, 1274, 358, 701, 713, 882, 1162, 403, 566, 540, 845, 1151, 1151, 1151, 1151, 1151,
  1151, 1151, 1151, 1151, 1151, 496, 433, 1041, 1124, 1071, 968, 1839, 1336, 1276, 1333, 1344, 1164, 1132, 1395, 1461,
  557, 1130, 1285, 1103, 1788, 1461, 1409, 1292, 1409, 1262, 1216, 1222, 1328, 1304, 1817, 1284, 1230, 1227, 543, 841,
  543, 856, 924, 633, 1114, 1150, 1072, 1155, 1086, 712, 1150, 1128, 498, 490, 1038, 498, 1796, 1131, 1168, 1150, 1164,
  694, 1057, 670, 1129, 992, 1539, 1016, 969, 1016, 693, 500, 693, 1393,
];
// U+00A0 to U+017F.
const latinEtendu = [
  508, 500, 1121, 1191, 1461, 1076, 492, 1256, 857, 1609, 916, 961, 1134, 566, 1610, 939, 765, 1095, 751, 751, 642,
  1161, 1002, 535, 508, 751, 932, 960, 1500, 1589, 1593, 970, 1336, 1336, 1336, 1336, 1336, 1336, 1914, 1333, 1164,
  1164, 1164, 1164, 557, 557, 557, 557, 1374, 1461, 1409, 1409, 1409, 1409, 1409, 1093, 1409, 1328, 1328, 1328, 1328,
  1230, 1210, 1218, 1114, 1114, 1114, 1114, 1114, 1114, 1730, 1072, 1086, 1086, 1086, 1086, 507, 507, 507, 507, 1201,
  1131, 1168, 1168, 1168, 1168, 1168, 1170, 1161, 1129, 1129, 1129, 1129, 969, 1180, 969, 1336, 1114, 1336, 1114, 1336,
  1114, 1333, 1072, 1333, 1072, 1333, 1072, 1333, 1072, 1344, 1305, 1374, 1224, 1164, 1086, 1164, 1086, 1164, 1086,
  1164, 1086, 1164, 1086, 1395, 1150, 1395, 1150, 1395, 1150, 1395, 1150, 1461, 1128, 1435, 1158, 557, 507, 557, 507,
  557, 507, 557, 498, 557, 507, 1687, 988, 1130, 516, 1285, 1038, 1140, 1103, 498, 1103, 498, 1103, 648, 1103, 718,
  1103, 554, 1461, 1131, 1461, 1131, 1461, 1131, 1131, 1419, 1161, 1409, 1168, 1409, 1168, 1409, 1168, 1953, 1860, 1262,
  694, 1262, 694, 1262, 694, 1216, 1057, 1216, 1057, 1216, 1057, 1216, 1057, 1222, 670, 1222, 710, 1222, 670, 1328,
  1129, 1328, 1129, 1328, 1129, 1328, 1129, 1328, 1129, 1328, 1129, 1817, 1539, 1230, 969, 1230, 1227, 1016, 1227, 1016,
  1227, 1016, 508,
];
const autres = new Map<number, number>([
  [0x2013, 1344],
  [0x2014, 1599],
  [0x2019, 410],
  [0x201c, 724],
  [0x201d, 732],
  [0x2026, 1370],
  [0x20ac, 1151],
  [0x2212, 1171],
]);
// A character not listed (another script, a symbol) counts as wider than any
// listed one.
const inconnu = unitesParEm;

function avance(code: number): number {
  if (code >= 0x20 && code <= 0x7e) return latinDeBase[code - 0x20]!;
  if (code >= 0xa0 && code <= 0x17f) return latinEtendu[code - 0xa0]!;
  return autres.get(code) ?? inconnu;
}

// Width of `texte` at `taille` points, in points.
export function largeurRoboto(texte: string, taille: number): number {
  let unites = 0;
  for (const caractere of texte) unites += avance(caractere.codePointAt(0)!);
  return (unites * taille) / unitesParEm;
}

// `texte` as it fits on one line `largeur` points wide: whole, or cut after
// a word where it can and ended with "…".
export function tenirSurUneLigne(texte: string, largeur: number, taille: number): string {
  const propre = texte.replace(/\s+/g, " ").trim();
  if (largeurRoboto(propre, taille) <= largeur) return propre;
  const place = largeur - largeurRoboto("\u2026", taille);
  const caracteres = [...propre];
  let n = 0;
  let utilisee = 0;
  while (n < caracteres.length) {
    const suivante = utilisee + (avance(caracteres[n]!.codePointAt(0)!) * taille) / unitesParEm;
    if (suivante > place) break;
    utilisee = suivante;
    n++;
  }
  const debut = caracteres.slice(0, n).join("");
  const espace = debut.lastIndexOf(" ");
  // After the last whole word, unless that would leave the line half empty.
  const finDeMot = /[\s,;:.]/.test(caracteres[n] ?? " ");
  const coupe = finDeMot || espace <= debut.length / 2 ? debut : debut.slice(0, espace);
  return `${coupe.replace(/[\s,;:.\u2013\u2014-]+$/, "")}\u2026`;
}
