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

describe("the migration scripts", () => {
  it("version 1 creates the twelve tables then the nine indexes, in that order", () => {
    const instructions = decouperScript(migration0001);
    expect(instructions).toHaveLength(21);
    expect(instructions.map(objetCree)).toEqual([...tables, ...index]);
  });

  it("version 2 creates the settings table alone", () => {
    expect(decouperScript(migration0002).map(objetCree)).toEqual(["reglage"]);
  });

  it("the versions follow one another from 1", () => {
    expect(migrations.map((m) => m.version)).toEqual([1, 2]);
  });
});

describe("decouperScript", () => {
  it.each<[string, string, string[]]>([
    ["an empty script", "", []],
    ["comments only", "-- un\n  -- deux\n", []],
    ["a piece of blanks and comments only", "SELECT 1;\n  \n -- fin\n;\nSELECT 2;", ["SELECT 1", "SELECT 2"]],
    [
      "an indented comment in a column list",
      "CREATE TABLE t (\n  a TEXT,\n    -- note\n  b TEXT\n);",
      ["CREATE TABLE t (\n  a TEXT,\n  b TEXT\n)"],
    ],
    ["an end-of-line comment, kept", "SELECT 1 -- un\n, 2;", ["SELECT 1 -- un\n, 2"]],
    ["without a final semicolon", "SELECT 1;SELECT 2", ["SELECT 1", "SELECT 2"]],
  ])("%s", (_, script, attendu) => {
    expect(decouperScript(script)).toEqual(attendu);
  });
});
