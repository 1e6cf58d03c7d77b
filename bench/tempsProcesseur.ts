// The processor time of a process so far (user and system), in ms; the
// kernel counts it in ticks of 10 ms.

import { readFileSync } from "node:fs";

export function tempsProcesseur(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const champs = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return (Number(champs[11]) + Number(champs[12])) * 10;
}
