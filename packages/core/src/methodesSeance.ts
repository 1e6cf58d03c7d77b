export type MethodeSeance = "CM" | "TD" | "TP" | "Projet" | "Evaluation";

// Offered in this order by the session editor.
export const methodesSeance: readonly MethodeSeance[] = ["CM", "TD", "TP", "Projet", "Evaluation"];
