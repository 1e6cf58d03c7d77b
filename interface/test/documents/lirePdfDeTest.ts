// Test support: the texts of a PDF written by the renderer, page by page,
// read back through the fonts' own Unicode maps, so tests check where a text
// landed without trusting the library that laid it out.
import { inflateSync } from "node:zlib";

export interface TextePdf {
  page: number;
  // From the top of the page, in points.
  haut: number;
  texte: string;
  // From the left of the page, and the font size, in points.
  gauche: number;
  taille: number;
  // The font's name in the file, subset tag included ("ABCDEF+Roboto-Regular").
  police: string;
}

function objets(pdf: string): Map<number, string> {
  const table = new Map<number, string>();
  for (const m of pdf.matchAll(/(\d+) 0 obj\n([\s\S]*?)\nendobj/g)) table.set(Number(m[1]), m[2]!);
  return table;
}

function flux(corps: string): string {
  const m = /stream\n([\s\S]*)\nendstream/.exec(corps);
  if (!m) return "";
  const brut = Buffer.from(m[1]!, "latin1");
  return /\/Filter \/FlateDecode/.test(corps) ? inflateSync(brut).toString("latin1") : brut.toString("latin1");
}

const ref = (corps: string, cle: string) => Number(new RegExp(`/${cle} (\\d+) 0 R`).exec(corps)?.[1]);

// The code → text map of a font's ToUnicode stream (ranges with arrays, and chars).
function carteUnicode(cmap: string): Map<number, string> {
  const carte = new Map<number, string>();
  const texte = (hex: string) =>
    String.fromCharCode(...(hex.replace(/\s/g, "").match(/.{4}/g) ?? []).map((h) => parseInt(h, 16)));
  for (const bloc of cmap.matchAll(/beginbfrange\n([\s\S]*?)endbfrange/g)) {
    for (const l of bloc[1]!.matchAll(/<([0-9a-f]+)> <([0-9a-f]+)> (\[[^\]]*\]|<[0-9a-f]+>)/gi)) {
      const debut = parseInt(l[1]!, 16);
      const fin = parseInt(l[2]!, 16);
      if (l[3]!.startsWith("[")) {
        [...l[3]!.matchAll(/<([0-9a-f ]+)>/gi)].forEach((c, i) => carte.set(debut + i, texte(c[1]!)));
      } else {
        const premier = parseInt(l[3]!.slice(1, -1), 16);
        for (let c = debut; c <= fin; c++) carte.set(c, String.fromCharCode(premier + c - debut));
      }
    }
  }
  for (const bloc of cmap.matchAll(/beginbfchar\n([\s\S]*?)endbfchar/g)) {
    for (const l of bloc[1]!.matchAll(/<([0-9a-f]+)> <([0-9a-f ]+)>/gi)) carte.set(parseInt(l[1]!, 16), texte(l[2]!));
  }
  return carte;
}

export function textesPdf(octets: Uint8Array): TextePdf[] {
  const pdf = Buffer.from(octets).toString("latin1");
  const table = objets(pdf);
  const arbre = [...table.values()].find((c) => /\/Type \/Pages\b/.test(c))!;
  const pages = [.../\/Kids \[([^\]]*)\]/.exec(arbre)![1]!.matchAll(/(\d+) 0 R/g)].map((m) => Number(m[1]));
  const textes: TextePdf[] = [];
  pages.forEach((id, rang) => {
    const page = table.get(id)!;
    const hauteur = Number(/\/MediaBox \[0 0 [\d.]+ ([\d.]+)\]/.exec(page)![1]);
    const ressources = table.get(ref(page, "Resources"))!;
    const polices = new Map<string, { carte: Map<number, string>; nom: string }>();
    for (const m of /\/Font <<([\s\S]*?)>>/.exec(ressources)?.[1]!.matchAll(/\/(\w+) (\d+) 0 R/g) ?? []) {
      const police = table.get(Number(m[2]))!;
      polices.set(m[1]!, {
        carte: carteUnicode(flux(table.get(ref(police, "ToUnicode"))!)),
        nom: /\/BaseFont \/([^\s/]+)/.exec(police)?.[1] ?? "",
      });
    }
    for (const bt of flux(table.get(ref(page, "Contents"))!).matchAll(/BT\n([\s\S]*?)\nET/g)) {
      const [, x, y] = (/([-\d.]+) ([-\d.]+) Tm/.exec(bt[1]!) ?? []).map(Number);
      const police = polices.get(/\/(\w+) [\d.]+ Tf/.exec(bt[1]!)?.[1] ?? "");
      const carte = police?.carte ?? new Map<number, string>();
      let texte = "";
      for (const hex of bt[1]!.matchAll(/<([0-9a-f]+)>/gi)) {
        for (const code of hex[1]!.match(/.{4}/g) ?? []) texte += carte.get(parseInt(code, 16)) ?? "\ufffd";
      }
      textes.push({
        page: rang + 1,
        haut: hauteur - y!,
        texte,
        gauche: x!,
        taille: Number(/ ([\d.]+) Tf/.exec(bt[1]!)?.[1]),
        police: police?.nom ?? "",
      });
    }
  });
  return textes;
}

// Words written on the same baseline of a page, joined in the order written:
// one entry per line of text (two cells side by side share a line).
export function lignesPdf(octets: Uint8Array): TextePdf[] {
  const lignes: TextePdf[] = [];
  for (const mot of textesPdf(octets)) {
    const derniere = lignes.at(-1);
    if (derniere && derniere.page === mot.page && Math.abs(derniere.haut - mot.haut) < 0.01)
      derniere.texte += mot.texte;
    else lignes.push({ ...mot });
  }
  return lignes.map((l) => ({ ...l, texte: l.texte.trim() }));
}
