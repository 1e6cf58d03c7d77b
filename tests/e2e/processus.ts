// The machine's processes and ports as the window tests need them: to find
// the program's own children, and to know when it listens.

import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { connect } from "node:net";

export function portOuvert(port: number): Promise<boolean> {
  return new Promise((ok) => {
    const s = connect(port, "127.0.0.1");
    s.on("connect", () => {
      s.destroy();
      ok(true);
    });
    s.on("error", () => ok(false));
  });
}

export interface Processus {
  pid: number;
  ppid: number;
  ligne: string[];
}

export function processusDuSysteme(): Processus[] {
  return readdirSync("/proc")
    .filter((n) => /^\d+$/.test(n))
    .flatMap((n) => {
      try {
        const stat = readFileSync(`/proc/${n}/stat`, "utf8");
        const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
        return [{ pid: Number(n), ppid, ligne: readFileSync(`/proc/${n}/cmdline`, "utf8").split("\0") }];
      } catch {
        return [];
      }
    });
}

// A process's resident memory now and at its peak (VmRSS, VmHWM), in MB.
export function memoireResidente(pid: number): { actuelle: number; pic: number } {
  const etat = readFileSync(`/proc/${pid}/status`, "utf8");
  const champ = (nom: string) => Number(new RegExp(`^${nom}:\\s+(\\d+) kB`, "m").exec(etat)?.[1] ?? NaN) / 1024;
  return { actuelle: champ("VmRSS"), pic: champ("VmHWM") };
}

// Brings a process's peak back to its resident memory of now, so that a
// later peak is the one of what came after.
export function oublierLePic(pid: number): void {
  writeFileSync(`/proc/${pid}/clear_refs`, "5");
}
