// Test support: the identity of a process of this computer that has ended,
// as the host names processes ("<pid>:<start time>"), read while it ran.

import { spawn } from "node:child_process";
import { once } from "node:events";
import { readFileSync } from "node:fs";

// Field 22 of /proc/<pid>/stat, counted after the command name, which may
// hold blanks and parentheses.
function debut(pid: number): string {
  const ligne = readFileSync(`/proc/${pid}/stat`, "utf8");
  const champ = ligne.slice(ligne.lastIndexOf(")") + 2).split(" ")[19];
  if (champ === undefined) throw new Error(`unexpected stat line: ${ligne}`);
  return champ;
}

export async function processusTermine(): Promise<string> {
  // Waits on its input, so that it runs while its start time is read.
  const enfant = spawn("cat", [], { stdio: ["pipe", "ignore", "ignore"] });
  await once(enfant, "spawn");
  const pid = enfant.pid;
  if (pid === undefined) throw new Error("the child process did not start");
  const identite = `${pid}:${debut(pid)}`;
  const fin = once(enfant, "exit");
  enfant.stdin.end();
  await fin;
  return identite;
}
