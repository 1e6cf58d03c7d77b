import { describe, expect, it } from "vitest";
import { decouperScript, migration0001, migration0002, migrations } from "./migrations";

const tables = [
  "etablissement",
  "classe",
  "etudiant",
  "cours",
  "chapitre",
  "seance",
  "presence",
  "evenement",
  "evaluation",
  "note",
  "inscription",
  "import_log",
];
const index = [
  "idx_classe_etab",
  "idx_etudiant_classe",
  "idx_cours_classe",
  "idx_chapitre_cours",
  "idx_seance_cours",
  "idx_presence_etud",
  "idx_evenement_cours",
  "idx_evaluation_cours",
  "idx_note_etudiant",
];

const objetCree = (instruction: string) =>
  /^CREATE (?:TABLE|INDEX) IF NOT EXISTS (\w+)/.exec(instruction)?.[1] ?? `(pas de forme IF NOT EXISTS) ${instruction}`;

describe("scripts de migration", () => {
  it("la version 1 crée les douze tables puis les neuf index, dans cet ordre", () => {
    const instructions = decouperScript(migration0001);
    expect(instructions).toHaveLength(21);
    expect(instructions.map(objetCree)).toEqual([...tables, ...index]);
  });

  it("la version 2 crée la seule table des réglages", () => {
    expect(decouperScript(migration0002).map(objetCree)).toEqual(["reglage"]);
  });

  it("les versions se suivent à partir de 1", () => {
    expect(migrations.map((m) => m.version)).toEqual([1, 2]);
  });
});

describe("decouperScript", () => {
  it.each<[string, string, string[]]>([
    ["script vide", "", []],
    ["commentaires seuls", "-- un\n  -- deux\n", []],
    ["morceau de blancs et de commentaires", "SELECT 1;\n  \n -- fin\n;\nSELECT 2;", ["SELECT 1", "SELECT 2"]],
    [
      "commentaire indenté dans une liste de colonnes",
      "CREATE TABLE t (\n  a TEXT,\n    -- note\n  b TEXT\n);",
      ["CREATE TABLE t (\n  a TEXT,\n  b TEXT\n)"],
    ],
    ["commentaire en fin de ligne conservé", "SELECT 1 -- un\n, 2;", ["SELECT 1 -- un\n, 2"]],
    ["sans point-virgule final", "SELECT 1;SELECT 2", ["SELECT 1", "SELECT 2"]],
  ])("%s", (_, script, attendu) => {
    expect(decouperScript(script)).toEqual(attendu);
  });
});
