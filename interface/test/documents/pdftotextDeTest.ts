// Test support: a PDF read back by poppler's pdftotext, a reader that owes
// nothing to the library that wrote the file: its text page by page, and
// its words with their boxes.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export interface MotLu {
  page: number;
  texte: string;
  // The word's box, from the page's top left corner, in points.
  gauche: number;
  haut: number;
  droite: number;
  bas: number;
}

function pdftotext(octets: Uint8Array, options: string[]): string {
  const dossier = mkdtempSync(join(tmpdir(), "velmor-pdftotext-"));
  try {
    const fichier = join(dossier, "document.pdf");
    writeFileSync(fichier, octets);
    const sortie = spawnSync("pdftotext", [...options, fichier, "-"], { encoding: "utf8", maxBuffer: 1 << 28 });
    if (sortie.error) throw sortie.error;
    if (sortie.status !== 0) throw new Error(`pdftotext: ${sortie.stderr}`);
    return sortie.stdout;
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}

// The text of each page, in reading order.
export function pagesLues(octets: Uint8Array): string[] {
  const pages = pdftotext(octets, ["-enc", "UTF-8"]).split("\f");
  // pdftotext ends the last page with a form feed too.
  if (pages.at(-1) === "") pages.pop();
  return pages;
}

const entites: Record<string, string> = { "&amp;": "&", "&lt;": "<", "&gt;": ">", "&quot;": '"', "&apos;": "'" };

// Every word of the file with its box, page by page, top to bottom.
export function motsLus(octets: Uint8Array): MotLu[] {
  const html = pdftotext(octets, ["-enc", "UTF-8", "-bbox"]);
  const mots: MotLu[] = [];
  html.split("<page ").forEach((page, i) => {
    if (i === 0) return;
    for (const m of page.matchAll(
      /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g,
    )) {
      mots.push({
        page: i,
        gauche: Number(m[1]),
        haut: Number(m[2]),
        droite: Number(m[3]),
        bas: Number(m[4]),
        texte: m[5]!.replace(/&\w+;/g, (e) => entites[e] ?? e),
      });
    }
  });
  return mots;
}
