// Test support: the pages of a PDF drawn by poppler's pdftoppm, a renderer
// that owes nothing to the library that wrote the file, each page's pixels
// as one image file's bytes.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function imagesPages(octets: Uint8Array, resolution = 30): Buffer[] {
  const dossier = mkdtempSync(join(tmpdir(), "velmor-pdftoppm-"));
  try {
    const fichier = join(dossier, "document.pdf");
    writeFileSync(fichier, octets);
    const sortie = spawnSync("pdftoppm", ["-r", String(resolution), fichier, join(dossier, "page")], {
      encoding: "utf8",
    });
    if (sortie.error) throw sortie.error;
    if (sortie.status !== 0 || sortie.stderr) throw new Error(`pdftoppm: ${sortie.stderr}`);
    return readdirSync(dossier)
      .filter((f) => f.endsWith(".ppm"))
      .sort()
      .map((f) => readFileSync(join(dossier, f)));
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}
