// Which rail item stands for the router's current path.

export function coursCourant(chemin: string, coursId: number): boolean {
  const base = `/cours/${coursId}`;
  return chemin === base || chemin.startsWith(base + "/");
}

export type EntreeGenerale = "/" | "/classes" | "/assistant" | "/reglages";

export function generalCourant(chemin: string, cible: EntreeGenerale): boolean {
  if (cible === "/classes") return chemin === "/classes" || chemin.startsWith("/etablissements");
  return chemin === cible;
}

// Longer than 26 characters: the first 24 and an ellipsis.
export function matiereCourte(matiere: string): string {
  const caracteres = Array.from(matiere);
  return caracteres.length > 26 ? caracteres.slice(0, 24).join("") + "\u2026" : matiere;
}
