// The runner on real files found at every version it may meet.

import { describe, expect, it } from "vitest";
import { SqlConnection } from "../hote/hote";
import { utiliserPilote } from "../test/pilote";
import { BaseDonnees, ouvrirBase } from "./BaseDonnees";
import { BaseJournal, cheminNeuf, preparerFichier } from "../test/donnees/baseDeTest";
import { decouperScript, lancerMigrations, migration0001, migration0002, migrations, tablesVelmor } from "./migrations";

const pilote = utiliserPilote();

async function baseJournal(chemin: string): Promise<BaseJournal> {
  return new BaseJournal(await SqlConnection.load(`sqlite:${chemin}`));
}

async function version(base: BaseDonnees): Promise<unknown> {
  return (await base.select("PRAGMA user_version"))[0]?.user_version;
}

async function tables(base: BaseDonnees): Promise<string[]> {
  const lignes = await base.select<{ name: string }>(
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name",
  );
  return lignes.map((l) => l.name);
}

const treize = [
  "chapitre",
  "classe",
  "cours",
  "etablissement",
  "etudiant",
  "evaluation",
  "evenement",
  "import_log",
  "inscription",
  "note",
  "presence",
  "reglage",
  "seance",
];

describe("lancerMigrations", () => {
  it("brings a new file to version 2, then reads only the version", async () => {
    const base = await baseJournal(cheminNeuf(pilote));
    await lancerMigrations(base);
    expect(base.journal).toEqual([
      "PRAGMA user_version",
      ...decouperScript(migration0001),
      "PRAGMA user_version = 1",
      ...decouperScript(migration0002),
      "PRAGMA user_version = 2",
    ]);
    expect(await version(base)).toBe(2);
    expect(await tables(base)).toEqual(treize);
    // The list every check of a file's tables reads is the one the scripts made.
    expect([...tablesVelmor].sort()).toEqual(treize);
    base.journal.length = 0;
    await lancerMigrations(base);
    expect(base.journal).toEqual(["PRAGMA user_version"]);
  });

  it("adds only the settings to a version 1 file, without touching its rows", async () => {
    const chemin = cheminNeuf(pilote);
    await preparerFichier(chemin, [
      ...decouperScript(migration0001),
      "INSERT INTO etablissement (nom) VALUES ('Lycée Sud')",
      "PRAGMA user_version = 1",
    ]);
    const base = await baseJournal(chemin);
    // Each version lists the tables its own script made.
    expect(await tables(base)).toEqual([...migrations[0]!.tables].sort());
    base.journal.length = 0;
    await lancerMigrations(base);
    expect(base.journal).toEqual(["PRAGMA user_version", decouperScript(migration0002)[0], "PRAGMA user_version = 2"]);
    expect(await version(base)).toBe(2);
    expect(await base.select("SELECT nom, type FROM etablissement")).toEqual([
      { nom: "Lycée Sud", type: "École supérieure" },
    ]);
  });

  it.each<[string, number]>([
    ["written by a newer version", 5],
    ["already up to date", 2],
  ])("leaves a file %s as it is", async (_, numero) => {
    const chemin = cheminNeuf(pilote);
    await preparerFichier(chemin, [
      "CREATE TABLE etablissement (id INTEGER PRIMARY KEY)",
      `PRAGMA user_version = ${numero}`,
    ]);
    const base = await baseJournal(chemin);
    await lancerMigrations(base);
    expect(base.journal).toEqual(["PRAGMA user_version"]);
    expect(await version(base)).toBe(numero);
    expect(await tables(base)).toEqual(["etablissement"]);
  });

  it.each<[string, string[]]>([
    ["whose tables all exist already", [...decouperScript(migration0001), ...decouperScript(migration0002)]],
    ["where a migration stopped halfway", decouperScript(migration0001).slice(0, 7)],
    [
      "with a negative version",
      ["CREATE TABLE classe (id INTEGER PRIMARY KEY, etablissement_id INTEGER)", "PRAGMA user_version = -3"],
    ],
  ])("runs both migrations on a file %s", async (_, preparation) => {
    const chemin = cheminNeuf(pilote);
    await preparerFichier(chemin, preparation);
    const base = await baseJournal(chemin);
    await lancerMigrations(base);
    expect(await version(base)).toBe(2);
    expect(await tables(base)).toEqual(treize);
  });

  it("stops at the first refused statement without raising the version", async () => {
    const chemin = cheminNeuf(pilote);
    // A class table without its establishment column: its index cannot be made.
    await preparerFichier(chemin, ["CREATE TABLE classe (id INTEGER PRIMARY KEY, libelle TEXT)"]);
    const base = await baseJournal(chemin);
    await expect(lancerMigrations(base)).rejects.toMatch(/^error returned from database: \(code: 1\) /);
    expect(await version(base)).toBe(0);
    expect(await tables(base)).toEqual(treize.filter((t) => t !== "reglage"));
    expect(base.journal).not.toContain("PRAGMA user_version = 1");
  });
});

describe("`ouvrirBase` on another program's file", () => {
  it.each<[string, string[], string]>([
    ["a foreign table alone", ["CREATE TABLE clients (id INTEGER PRIMARY KEY, nom TEXT)"], "table « clients »"],
    [
      "Velmor tables and a foreign view",
      [
        "CREATE TABLE cours (id INTEGER PRIMARY KEY)",
        "CREATE VIEW bilan AS SELECT 1 AS x",
        "CREATE TABLE Factures (n INTEGER)",
      ],
      "table « Factures », vue « bilan »",
    ],
  ])("refuses %s without writing anything to it", async (_, preparation, noms) => {
    const chemin = cheminNeuf(pilote);
    await preparerFichier(chemin, preparation);
    const avant = await SqlConnection.load(`sqlite:${chemin}`);
    const schemaAvant = await avant.select("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    await expect(ouvrirBase(chemin)).rejects.toThrow(
      `Ce fichier n'est pas une base Velmor : il contient des éléments que Velmor n'a pas créés (${noms}). Il n'a pas été modifié.`,
    );
    const apres = new BaseDonnees(await SqlConnection.load(`sqlite:${chemin}`));
    expect(await apres.select("SELECT type, name, sql FROM sqlite_master ORDER BY name")).toEqual(schemaAvant);
    expect(await version(apres)).toBe(0);
    await apres.fermer();
  });
});
