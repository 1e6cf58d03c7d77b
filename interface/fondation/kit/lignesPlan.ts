import type { Chapitre } from "@velmor/core/modeles";
import { ligneVide, lignesDepuisChapitres } from "@velmor/core/planChapitres";
import type { LigneChapitre } from "@velmor/core/planChapitres";

// A row of the plan as the editor holds it: its key stays across removals,
// so each input keeps its own text.
export interface LignePlan extends LigneChapitre {
  cle: number;
}

export const lignePlanVide = (cle: number): LignePlan => ({ ...ligneVide, cle });

// The rows of a stored plan: keys 1…n.
export const lignesPlan = (chapitres: readonly Chapitre[]): LignePlan[] =>
  lignesDepuisChapitres(chapitres).map((l, i) => ({ ...l, cle: i + 1 }));
