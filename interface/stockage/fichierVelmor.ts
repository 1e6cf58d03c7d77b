// Whether a file the teacher chose is a Velmor data file, asked before its
// place is remembered: a wrong choice must leave the next start as it was.

import { causeEchec, expliquerEchec, phrasesEchec } from "@velmor/core/expliquerEchec";
import { SqlConnection, pathExists } from "../hote/hote";
import { migrations } from "../donnees/migrations";

export const texteFichierVide = "Ce fichier est vide : ce n'est pas une base de données Velmor.";
export const texteBaseEtrangere =
  "Ce fichier est une base de données, mais pas une base Velmor : il n'a pas les tables de Velmor.";

// One reading statement, so one connection: SQLite reads the header (a file
// that is not a database fails here), then the version the migrations
// recorded and the tables.
const requeteControle =
  "SELECT (SELECT page_count FROM pragma_page_count) AS pages, " +
  "(SELECT user_version FROM pragma_user_version) AS version, " +
  "(SELECT group_concat(name, '/') FROM sqlite_master WHERE type = 'table') AS tables";

// The tables the scripts up to `version` create.
function tablesAttendues(version: number): string[] {
  return migrations.filter((m) => m.version <= version).flatMap((m) => m.tables);
}

interface Controle {
  pages: unknown;
  version: unknown;
  tables: unknown;
}

function refusDe(echec: unknown): string {
  const texte = echec instanceof Error ? echec.message : String(echec);
  return expliquerEchec(texte, causeEchec(texte) ?? "pas-une-base");
}

// Null for a Velmor data file, else the reason it is refused. Nothing is
// written: the database service would create a missing file, so the file's
// presence is asked first.
export async function refusFichierVelmor(chemin: string): Promise<string | null> {
  let connexion: SqlConnection;
  try {
    if (!(await pathExists(chemin))) return phrasesEchec.introuvable;
    connexion = await SqlConnection.load(`sqlite:${chemin}`);
  } catch (echec) {
    return refusDe(echec);
  }
  try {
    const [ligne] = await connexion.select<Controle>(requeteControle);
    if (ligne?.pages === 0) return texteFichierVide;
    const version = typeof ligne?.version === "number" ? ligne.version : 0;
    const tables = typeof ligne?.tables === "string" ? ligne.tables.split("/") : [];
    if (version < 1 || !tablesAttendues(version).every((t) => tables.includes(t))) return texteBaseEtrangere;
    return null;
  } catch (echec) {
    return refusDe(echec);
  } finally {
    await connexion.close().catch(() => false);
  }
}
