// The four attendance statuses, as the data file stores them.
export type StatutPresence = "present" | "absent" | "retard" | "justifie";

// The statuses a session pack may carry; membership is case-sensitive.
export const statutsPresence: ReadonlySet<string> = new Set<StatutPresence>([
  "present",
  "absent",
  "justifie",
  "retard",
]);

export function estStatutPresence(valeur: unknown): valeur is StatutPresence {
  return typeof valeur === "string" && statutsPresence.has(valeur);
}
