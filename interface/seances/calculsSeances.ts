import { dureeEnHeures } from "@velmor/core/durees";
import type { Chapitre, Seance, StatutSeance } from "@velmor/core/modeles";
import { pourcentage } from "@velmor/core/pourcentage";

export interface SeanceNumerotee {
  seance: Seance;
  numero: number;
}

// The session named by "sel", else the last one held, else the last one.
export function seanceSelectionnee(seances: readonly Seance[], sel: string | null): SeanceNumerotee | null {
  let position = sel === null ? -1 : seances.findIndex((s) => s.id === sel);
  if (position < 0) position = seances.findLastIndex((s) => s.statut !== "prevue");
  if (position < 0) position = seances.length - 1;
  const seance = seances[position];
  return seance ? { seance, numero: position + 1 } : null;
}

// Held sessions only: a planned session covers nothing yet.
export function heuresParChapitre(seances: readonly Seance[]): Map<number, number> {
  const heures = new Map<number, number>();
  for (const s of seances) {
    if (s.statut === "prevue" || s.chapitreId === null) continue;
    heures.set(s.chapitreId, (heures.get(s.chapitreId) ?? 0) + dureeEnHeures(s.heureDebut, s.heureFin));
  }
  return heures;
}

export function heuresPlan(chapitres: readonly Chapitre[]): number {
  return chapitres.reduce((somme, c) => somme + c.heuresPrevues, 0);
}

export function couverture(heuresFaites: number, volumePrevu: number): number {
  return volumePrevu > 0 ? pourcentage(heuresFaites / volumePrevu) : 0;
}

export const arrondiDixieme = (heures: number) => Math.round(heures * 10) / 10;

export const libellesEtat: Readonly<Record<StatutSeance, { texte: string; couleur: string }>> = {
  brouillon: { texte: "Brouillon", couleur: "var(--ambre)" },
  complete: { texte: "Complète", couleur: "var(--vert)" },
  prevue: { texte: "Prévue", couleur: "var(--encre3)" },
};

export const codeMethode = (methode: string) => (methode === "Evaluation" ? "Éval." : methode);
