// Whether a file can stand in for the data file: the SQLite header first
// (an empty or truncated file opens as an empty database), then SQLite's
// own quick check on a connection of its own.

import { SqlConnection, readBytes } from "../hote/hote";

const entete = new TextEncoder().encode("SQLite format 3\u0000");

export const texteCopieIllisible = "Cette copie est illisible ou abîmée : rien n'a été modifié.";

function enteteSqlite(octets: Uint8Array): boolean {
  return octets.length >= 100 && entete.every((o, i) => octets[i] === o);
}

export async function copieLisible(chemin: string): Promise<boolean> {
  try {
    if (!enteteSqlite(await readBytes(chemin))) return false;
  } catch {
    return false;
  }
  let connexion: SqlConnection;
  try {
    connexion = await SqlConnection.load(`sqlite:${chemin}`);
  } catch {
    return false;
  }
  try {
    const lignes = await connexion.select<Record<string, unknown>>("PRAGMA quick_check");
    return lignes.length === 1 && Object.values(lignes[0] ?? {})[0] === "ok";
  } catch {
    return false;
  } finally {
    await connexion.close().catch(() => false);
  }
}
