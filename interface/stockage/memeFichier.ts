// Whether two paths name the same file. The host's status follows links and
// gives the file's device and inode, so linked folders, linked files and hard
// links all come out as one file.

import { fileStatus, joinPaths, pathExists } from "../hote/hote";

export async function memeFichier(a: string, b: string): Promise<boolean> {
  if (a === b || (await joinPaths(a)) === (await joinPaths(b))) return true;
  if (!(await pathExists(a)) || !(await pathExists(b))) return false;
  const [x, y] = await Promise.all([fileStatus(a), fileStatus(b)]);
  if (x.dev === null || x.ino === null || y.dev === null || y.ino === null) {
    throw new Error("Impossible de savoir si les deux chemins désignent le même fichier.");
  }
  return x.dev === y.dev && x.ino === y.ino;
}
