import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

// Imports follow the build order: each folder of the page may use only the
// folders its entry lists (and itself). Only the composition at the top names
// the screens. The tests' helpers, in interface/test, are open to every test
// and to no part of the program. The linter reads the same table.
import sensDesImports from "./sensDesImports.json";

const autorises: Record<string, string[]> = sensDesImports;

const racine = fileURLToPath(new URL(".", import.meta.url));
const estSource = (nom: string) => /\.tsx?$/.test(nom) && !/\.(test|banc)\.tsx?$/.test(nom);

function sources(dossier: string): string[] {
  return readdirSync(dossier, { withFileTypes: true, recursive: true })
    .filter((e) => e.isFile() && estSource(e.name))
    .map((e) => join(e.parentPath, e.name));
}

function importsRelatifs(fichier: string): string[] {
  const texte = readFileSync(fichier, "utf8");
  return [...texte.matchAll(/(?:from|import)\s*\(?\s*"(\.{1,2}\/[^"]*)"/g)].map((m) => resolve(fichier, "..", m[1]!));
}

// The page folders a file reaches through its relative imports.
function dossiersImportes(fichier: string): string[] {
  return importsRelatifs(fichier).map((cible) => relative(racine, cible).split(sep)[0]!);
}

// The source files a file imports, type-only imports included.
function fichiersImportes(fichier: string): string[] {
  return importsRelatifs(fichier)
    .map((cible) => [cible, `${cible}.ts`, `${cible}.tsx`].find((c) => estSource(c) && existsSync(c)))
    .filter((c): c is string => c !== undefined);
}

// Every chain of imports that leads back to where it started.
function circuits(fichiers: string[]): string[] {
  const trouves: string[] = [];
  const etat = new Map<string, "en cours" | "fini">();
  const pile: string[] = [];
  const visiter = (f: string) => {
    etat.set(f, "en cours");
    pile.push(f);
    for (const suivant of fichiersImportes(f)) {
      if (etat.get(suivant) === "en cours")
        trouves.push([...pile.slice(pile.indexOf(suivant)), suivant].map((x) => relative(racine, x)).join(" -> "));
      else if (!etat.has(suivant)) visiter(suivant);
    }
    pile.pop();
    etat.set(f, "fini");
  };
  for (const f of fichiers) if (!etat.has(f)) visiter(f);
  return trouves;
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

  it("keeps the test helpers out of the program", () => {
    const programme = Object.keys(autorises)
      .flatMap((d) => sources(join(racine, d)))
      .filter((f) => !/\.outil\.ts$/.test(f));
    const ecarts = programme.filter((f) => dossiersImportes(f).includes("test")).map((f) => relative(racine, f));
    expect(ecarts).toEqual([]);
  });

  it("has no chain of imports that comes back to where it started", () => {
    expect(circuits(Object.keys(autorises).flatMap((d) => sources(join(racine, d))))).toEqual([]);
  });
});
