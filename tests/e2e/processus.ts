// The machine's processes and ports as the window tests need them: to find
// the program's own children, and to know when it listens.

import { readFileSync, readdirSync } from "node:fs";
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
