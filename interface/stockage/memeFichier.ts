// Whether two paths name the same file. The page cannot resolve links, so it
// asks the disk: a probe file made beside `a` is looked for beside `b`
// (linked folders, case-blind file systems), then the two statuses are
// compared (hard links, linked files). Telling apart two files whose size
// and times all agree to the millisecond is not attempted: they count as
// one, which only ever refuses an operation.

import { nouvelUuid } from "@velmor/core/uuid";
import { invoquer, joinPaths, pathExists, removePath, writeText } from "../hote/hote";

interface Identite {
  dev: unknown;
  ino: unknown;
  size: number;
  mtime: number | null;
  birthtime: number | null;
}

async function identite(chemin: string): Promise<Identite> {
  return (await invoquer("plugin:fs|stat", { path: chemin })) as unknown as Identite;
}

function memeIdentite(x: Identite, y: Identite): boolean {
  if (typeof x.dev === "number" && typeof x.ino === "number" && typeof y.dev === "number" && typeof y.ino === "number") {
    return x.dev === y.dev && x.ino === y.ino;
  }
  return x.size === y.size && x.mtime === y.mtime && x.birthtime === y.birthtime;
}

async function sondeCommune(a: string, b: string): Promise<boolean> {
  const suffixe = `.sonde-${nouvelUuid()}`;
  try {
    await writeText(a + suffixe, "");
  } catch {
    return false;
  }
  try {
    return await pathExists(b + suffixe);
  } catch {
    return false;
  } finally {
    await removePath(a + suffixe).catch(() => undefined);
  }
}

export async function memeFichier(a: string, b: string): Promise<boolean> {
  if (a === b || (await joinPaths(a)) === (await joinPaths(b))) return true;
  if (!(await pathExists(b)) || !(await pathExists(a))) return false;
  if (await sondeCommune(a, b)) return true;
  // The open file's status moves while it is written: read it on both sides
  // of the other one and start again when it changed.
  for (let essai = 0; essai < 3; essai += 1) {
    const avant = await identite(a);
    const autre = await identite(b);
    const apres = await identite(a);
    if (memeIdentite(avant, apres)) return memeIdentite(avant, autre);
  }
  return true;
}
