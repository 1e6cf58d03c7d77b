// The schema a Velmor file has at each version, read from a scratch file the
// migrations build, so that what a file is checked against is never a
// second list written by hand.

import { nouvelUuid } from "@velmor/core/uuid";
import { SqlConnection, appDataDirectory, joinPaths, pathExists, removePath } from "../hote/hote";
import { decouperScript, migrations } from "./migrations";

// One object of the file's schema, as SQLite describes it: for a table its
// columns, its references and its kind; for an index its columns.
export interface ObjetSchema {
  type: string;
  nom: string;
  table: string;
  colonnes: string;
  forme: string;
}

export type Schema = ReadonlyMap<string, ObjetSchema>;

// Kept by SQLite itself (ANALYZE, AUTOINCREMENT): never anyone's code.
export const objetsDuMoteur = ["sqlite_stat1", "sqlite_stat2", "sqlite_stat3", "sqlite_stat4", "sqlite_sequence"];

// One statement, so one connection and one reading of the schema.
const requeteSchema =
  'SELECT m.type AS type, m.name AS nom, m.tbl_name AS "table", ' +
  "CASE m.type " +
  "WHEN 'table' THEN (SELECT json_group_array(json_array(name, type, \"notnull\", dflt_value, pk, hidden)) " +
  "FROM pragma_table_xinfo(m.name, 'main')) " +
  "WHEN 'index' THEN (SELECT json_group_array(json_array(seqno, cid, name, \"desc\", coll, key)) " +
  "FROM pragma_index_xinfo(m.name, 'main')) " +
  "ELSE '' END AS colonnes, " +
  "CASE m.type WHEN 'table' THEN " +
  '(SELECT json_group_array(json_array("table", "from", "to", on_update, on_delete, match)) ' +
  "FROM pragma_foreign_key_list(m.name, 'main')) || " +
  "(SELECT json_group_array(json_array(type, wr, strict)) FROM pragma_table_list(m.name) WHERE schema = 'main') " +
  "ELSE '' END AS forme " +
  "FROM main.sqlite_master AS m ORDER BY m.name";

// All a check needs of a connection: it only reads.
export interface LectureSql {
  select<T>(sql: string): Promise<T[]>;
}

export async function lireSchema(acces: LectureSql): Promise<Schema> {
  const lignes = await acces.select<Record<keyof ObjetSchema, unknown>>(requeteSchema);
  const schema = new Map<string, ObjetSchema>();
  for (const l of lignes) {
    const nom = String(l.nom);
    if (objetsDuMoteur.includes(nom)) continue;
    schema.set(nom, {
      type: String(l.type),
      nom,
      table: String(l.table),
      colonnes: String(l.colonnes ?? ""),
      forme: String(l.forme ?? ""),
    });
  }
  return schema;
}

export const versionCourante = Math.max(...migrations.map((m) => m.version));

// The schema after each migration, version 0 being the empty file.
async function construireSchemas(): Promise<ReadonlyMap<number, Schema>> {
  const chemin = await joinPaths(await appDataDirectory(), `schema-${nouvelUuid()}.tmp`);
  const connexion = await SqlConnection.load(`sqlite:${chemin}`);
  try {
    // A scratch file: nothing in it needs to survive a crash.
    await connexion.execute("PRAGMA journal_mode = MEMORY");
    await connexion.execute("PRAGMA synchronous = OFF");
    const schemas = new Map<number, Schema>([[0, new Map()]]);
    for (const migration of migrations) {
      for (const instruction of decouperScript(migration.sql)) await connexion.execute(instruction);
      schemas.set(migration.version, await lireSchema(connexion));
    }
    return schemas;
  } finally {
    await connexion.close().catch(() => false);
    for (const suffixe of ["", "-wal", "-shm", "-journal"]) {
      if (await pathExists(chemin + suffixe).catch(() => false))
        await removePath(chemin + suffixe).catch(() => undefined);
    }
  }
}

let schemas: Promise<ReadonlyMap<number, Schema>> | null = null;

// Built once per page; a failed build is tried again at the next check.
export function schemasDesMigrations(): Promise<ReadonlyMap<number, Schema>> {
  schemas ??= construireSchemas().catch((echec: unknown) => {
    schemas = null;
    throw echec;
  });
  return schemas;
}
