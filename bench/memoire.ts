// Resident and proportional memory of every process started with a given
// HOME (the program, its web and network processes), read from /proc.

import { readdirSync, readFileSync } from "node:fs";

export interface Memoire {
  rssMo: number;
  pssMo: number;
  // Each process's share, by name (the names of one program's processes differ).
  pssParProcessus: Record<string, number>;
  // The memory no other process shares (clean and dirty), by name.
  priveParProcessus: Record<string, number>;
}

function lire(chemin: string): string | null {
  try {
    return readFileSync(chemin, "utf8");
  } catch {
    return null;
  }
}

export function memoireDesProcessus(home: string): Memoire {
  let rss = 0;
  let pss = 0;
  const pssParProcessus: Record<string, number> = {};
  const priveParProcessus: Record<string, number> = {};
  for (const pid of readdirSync("/proc").filter((n) => /^\d+$/.test(n))) {
    const environ = lire(`/proc/${pid}/environ`);
    if (!environ || !environ.split("\0").includes(`HOME=${home}`)) continue;
    const nom = (lire(`/proc/${pid}/comm`) ?? "").trim();
    const cumul = lire(`/proc/${pid}/smaps_rollup`) ?? "";
    const champ = (n: string) => Number(new RegExp(`^${n}:\\s+(\\d+) kB`, "m").exec(cumul)?.[1] ?? 0);
    const sienne = champ("Pss");
    rss += champ("Rss");
    pss += sienne;
    pssParProcessus[nom] = (pssParProcessus[nom] ?? 0) + sienne / 1024;
    const privee = champ("Private_Clean") + champ("Private_Dirty");
    priveParProcessus[nom] = (priveParProcessus[nom] ?? 0) + privee / 1024;
  }
  return { rssMo: rss / 1024, pssMo: pss / 1024, pssParProcessus, priveParProcessus };
}
