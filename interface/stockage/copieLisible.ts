// Whether a file can stand in for the data file, asked of the database
// service so that the copy never travels into the page: SQLite reads the
// header itself (a file that is not a database fails), an empty file has no
// page, then SQLite's own quick check, all in one reading statement.

import { SqlConnection } from "../hote/hote";

export const texteCopieIllisible = "Cette copie est illisible ou abîmée : rien n'a été modifié.";

// One statement, so one connection, which only reads.
const requeteControle =
  "SELECT (SELECT page_count FROM pragma_page_count) AS pages, " +
  "(SELECT group_concat(quick_check, ' ') FROM pragma_quick_check) AS controle";

export async function copieLisible(chemin: string): Promise<boolean> {
  let connexion: SqlConnection;
  try {
    connexion = await SqlConnection.load(`sqlite:${chemin}`);
  } catch {
    return false;
  }
  try {
    const [ligne] = await connexion.select<{ pages: unknown; controle: unknown }>(requeteControle);
    return typeof ligne?.pages === "number" && ligne.pages > 0 && ligne.controle === "ok";
  } catch {
    return false;
  } finally {
    await connexion.close().catch(() => false);
  }
}
