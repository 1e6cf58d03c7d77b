import { dureeEnHeures } from "@velmor/core/durees";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Seance } from "@velmor/core/modeles";
import type { EtatSegment, SegmentFrise } from "../fondation/kit/Frise";

export const estimationsMax = 40;
export const dureeTypiqueParDefaut = 3;

export function etatSegment(seance: Pick<Seance, "statut" | "methode">): EtatSegment {
  // A planned session is an empty slot, whatever its method.
  if (seance.statut === "prevue") return "vide";
  if (seance.methode === "Evaluation") return "eval";
  if (seance.statut === "brouillon") return "brouillon";
  return "tenue";
}

// The course's sessions, then the sessions still to come estimated from the
// hours left and a typical session length.
export function segmentsFrise(seances: readonly Seance[], volume: number): SegmentFrise[] {
  const segments: SegmentFrise[] = seances.map((seance, i) => ({
    id: seance.id,
    etat: etatSegment(seance),
    libelle: `Séance ${i + 1}, ${formaterDateCourte(seance.date)}`,
  }));
  // Planned sessions count too: they take hours from what is left to plan.
  const durees = seances.map((s) => dureeEnHeures(s.heureDebut, s.heureFin)).filter((d) => d > 0);
  const prises = durees.reduce((somme, d) => somme + d, 0);
  const triees = [...durees].sort((a, b) => a - b);
  const typique = triees[Math.floor(triees.length / 2)] ?? dureeTypiqueParDefaut;
  // Durations are whole minutes: compare in minutes so that 29.999… hours
  // left does not ask for one more session than 30 would.
  const resteMinutes = Math.round((volume - prises) * 60);
  const typiqueMinutes = Math.round(typique * 60);
  const nombre = Math.min(estimationsMax, Math.max(0, Math.ceil(resteMinutes / typiqueMinutes)));
  for (let i = 0; i < nombre; i++) {
    segments.push({ id: null, etat: "vide", libelle: "Séance à venir (estimation)" });
  }
  return segments;
}
