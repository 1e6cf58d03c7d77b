import { maintenant } from "@velmor/core/horloge";

// A school year runs from August to July; both defaults read the local date.
function premiereAnnee(jour: Date): number {
  return jour.getMonth() >= 7 ? jour.getFullYear() : jour.getFullYear() - 1;
}

export function anneeScolaireCourante(jour: Date = maintenant()): string {
  const y = premiereAnnee(jour);
  return `${y}-${y + 1}`;
}

// January still belongs to the first semester of the school year.
export function semestreCourant(jour: Date = maintenant()): string {
  const y = premiereAnnee(jour);
  const mois = jour.getMonth();
  const semestre = mois >= 7 || mois === 0 ? "S1" : "S2";
  return `${semestre} ${y}-${String((y + 1) % 100).padStart(2, "0")}`;
}
