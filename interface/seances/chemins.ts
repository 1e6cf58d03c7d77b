// Paths built from data: session ids may be pack ids from the phone, with
// any character in them.
export function cheminSeances(coursId: number, seanceId?: string | null): string {
  const base = `/cours/${coursId}/seances`;
  return seanceId ? `${base}?sel=${encodeURIComponent(seanceId)}` : base;
}

export function cheminFicheSeance(seanceId: string): string {
  return `/seances/${encodeURIComponent(seanceId)}`;
}

export function cheminAppel(coursId: number, seanceId: string): string {
  return `/cours/${coursId}/appel/${encodeURIComponent(seanceId)}`;
}

export const cheminInscrits = (coursId: number) => `/cours/${coursId}/inscrits`;
export const cheminClasse = (classeId: number) => `/classes/${classeId}/etudiants`;
