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
  // Of it, the pages written (the rest is code and data read from files that
  // only this process has touched, which alone on the machine counts as its own).
  priveeEcriteParProcessus: Record<string, number>;
}

function lire(chemin: string): string | null {
  try {
    return readFileSync(chemin, "utf8");
  } catch {
    return null;
  }
}

// The processes started with `home`, with their names as the kernel keeps
// them (their first 15 characters).
function processusDe(home: string): { pid: string; nom: string }[] {
  return readdirSync("/proc")
    .filter((n) => /^\d+$/.test(n))
    .filter((pid) => (lire(`/proc/${pid}/environ`) ?? "").split("\0").includes(`HOME=${home}`))
    .map((pid) => ({ pid, nom: (lire(`/proc/${pid}/comm`) ?? "").trim() }));
}

export function memoireDesProcessus(home: string): Memoire {
  let rss = 0;
  let pss = 0;
  const pssParProcessus: Record<string, number> = {};
  const priveParProcessus: Record<string, number> = {};
  const priveeEcriteParProcessus: Record<string, number> = {};
  for (const { pid, nom } of processusDe(home)) {
    const cumul = lire(`/proc/${pid}/smaps_rollup`) ?? "";
    const champ = (n: string) => Number(new RegExp(`^${n}:\\s+(\\d+) kB`, "m").exec(cumul)?.[1] ?? 0);
    const sienne = champ("Pss");
    rss += champ("Rss");
    pss += sienne;
    pssParProcessus[nom] = (pssParProcessus[nom] ?? 0) + sienne / 1024;
    const privee = champ("Private_Clean") + champ("Private_Dirty");
    priveParProcessus[nom] = (priveParProcessus[nom] ?? 0) + privee / 1024;
    priveeEcriteParProcessus[nom] = (priveeEcriteParProcessus[nom] ?? 0) + champ("Private_Dirty") / 1024;
  }
  return { rssMo: rss / 1024, pssMo: pss / 1024, pssParProcessus, priveParProcessus, priveeEcriteParProcessus };
}

// A process's private memory (clean and dirty), in MB, by kind of mapping:
// its named regions ("[heap]", "[stack]", "memfd:…"), shared objects by
// file name, and anonymous regions as "anonymous" (or "anonymous, executable"
// for JIT code).
export function repartitionPrivee(pid: number): Map<string, number> {
  const parGenre = new Map<string, number>();
  let genre = "";
  for (const ligne of (lire(`/proc/${pid}/smaps`) ?? "").split("\n")) {
    const entete = /^[0-9a-f]+-[0-9a-f]+ (\S+) \S+ \S+ \d+\s*(.*)$/.exec(ligne);
    if (entete) {
      const [, droits, nom] = entete as unknown as [string, string, string];
      genre = nom
        ? nom.startsWith("/")
          ? nom.replace(/^.*\//, "")
          : nom.replace(/\s*\(deleted\)$/, "")
        : droits.includes("x")
          ? "anonymous, executable"
          : "anonymous";
      continue;
    }
    const champ = /^Private_(?:Clean|Dirty):\s+(\d+) kB/.exec(ligne);
    if (champ) parGenre.set(genre, (parGenre.get(genre) ?? 0) + Number(champ[1]) / 1024);
  }
  return parGenre;
}

// The pids of the processes started with `home` whose name begins with `nom`.
export function processusNommes(home: string, nom: string): number[] {
  return processusDe(home)
    .filter((p) => p.nom.startsWith(nom))
    .map((p) => Number(p.pid));
}
