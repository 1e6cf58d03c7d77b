import { readdirSync, readFileSync } from "node:fs";
import { join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

// Imports follow the build order: each folder of the page may use only the
// folders listed here (and itself, and the test helpers). Only the
// composition at the top names the screens.
const autorises: Record<string, string[]> = {
  hote: [],
  donnees: ["hote"],
  fondation: ["hote", "donnees"],
  stockage: ["hote", "donnees", "fondation"],
  documents: ["hote", "donnees", "fondation"],
  mobile: ["hote", "donnees", "fondation"],
  ecrans: ["hote", "donnees", "fondation"],
  notes: ["hote", "donnees", "fondation", "documents"],
  seances: ["hote", "donnees", "fondation", "documents", "notes"],
  reglages: ["hote", "donnees", "fondation", "documents", "mobile", "stockage"],
  composition: ["hote", "donnees", "fondation", "stockage", "documents", "mobile", "ecrans", "notes", "seances", "reglages"],
};

const racine = fileURLToPath(new URL(".", import.meta.url));
const estSource = (nom: string) => /\.tsx?$/.test(nom) && !/\.(test|banc)\.tsx?$/.test(nom);

function sources(dossier: string): string[] {
  return readdirSync(dossier, { withFileTypes: true, recursive: true })
    .filter((e) => e.isFile() && estSource(e.name))
    .map((e) => join(e.parentPath, e.name));
}

// The page folders a file reaches through its relative imports.
function dossiersImportes(fichier: string): string[] {
  const texte = readFileSync(fichier, "utf8");
  const cibles = [...texte.matchAll(/(?:from|import)\s*\(?\s*"(\.{1,2}\/[^"]*)"/g)].map((m) => m[1]!);
  return cibles.map((cible) => relative(racine, resolve(fichier, "..", cible)).split(sep)[0]!);
}

describe("the direction of imports", () => {
  it("lists every folder of the page", () => {
    const dossiers = readdirSync(racine, { withFileTypes: true })
      .filter((e) => e.isDirectory() && !["test", "styles"].includes(e.name))
      .map((e) => e.name)
      .sort();
    expect(dossiers).toEqual(Object.keys(autorises).sort());
  });

  it.each(Object.entries(autorises))("%s uses only the folders below it", (dossier, permis) => {
    const ecarts = sources(join(racine, dossier)).flatMap((fichier) =>
      dossiersImportes(fichier)
        .filter((cible) => cible !== dossier && cible !== "test" && !permis.includes(cible))
        .map((cible) => `${relative(racine, fichier)} -> ${cible}`),
    );
    expect(ecarts).toEqual([]);
  });
});
