// A calendar day written "AAAA-MM-JJ".
export type DateIso = string & { readonly __marque: "DateIso" };

const forme = /^(\d{4})-(\d{2})-(\d{2})$/;

function joursDansMois(annee: number, mois: number): number {
  if (mois === 2) {
    const bissextile = (annee % 4 === 0 && annee % 100 !== 0) || annee % 400 === 0;
    return bissextile ? 29 : 28;
  }
  return [4, 6, 9, 11].includes(mois) ? 30 : 31;
}

// True for a day that exists: "2025-02-29" and "2025-9-1" are refused.
export function estDateIso(texte: unknown): texte is DateIso {
  if (typeof texte !== "string") return false;
  const m = forme.exec(texte);
  if (!m) return false;
  const annee = Number(m[1]);
  const mois = Number(m[2]);
  const jour = Number(m[3]);
  return mois >= 1 && mois <= 12 && jour >= 1 && jour <= joursDansMois(annee, mois);
}
