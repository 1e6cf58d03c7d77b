import type { StatutPresence } from "@velmor/core/statutsPresence";

export const libellesStatut: Readonly<Record<StatutPresence, string>> = {
  present: "Présent",
  absent: "Absent",
  retard: "Retard",
  justifie: "Justifié",
};

export const lettresStatut: Readonly<Record<StatutPresence, string>> = {
  present: "P",
  absent: "A",
  retard: "R",
  justifie: "J",
};

// Token references, so that tiles and charts follow the stylesheet.
export const couleursStatut: Readonly<Record<StatutPresence, string>> = {
  present: "var(--vert)",
  absent: "var(--rouge)",
  retard: "var(--ambre)",
  justifie: "var(--bleu)",
};
