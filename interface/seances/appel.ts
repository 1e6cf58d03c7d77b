import type { Etudiant, LigneInscription } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { LigneAppel } from "../donnees/depots/DepotPresences";

export const statutSuivant: Readonly<Record<StatutPresence, StatutPresence>> = {
  present: "absent",
  absent: "retard",
  retard: "justifie",
  justifie: "present",
};

export const motifsRapides: readonly string[] = [
  "Passage au tableau",
  "Bonne question",
  "Aide au binôme",
  "Téléphone",
  "Bavardage",
];

export const valeursBonusMalus: readonly number[] = [-0.5, -0.25, 0.25, 0.5];

// Above this many students the tiles shrink.
export const seuilCompact = 36;

export interface EvenementEnAttente {
  etudiantId: number;
  valeur: number;
  motif: string;
}

// The students called: enrolled and still following the course.
export function etudiantsAppeles(lignes: readonly LigneInscription[]): Etudiant[] {
  return lignes.filter((l) => l.inscrit && l.etudiant.statut === "actif").map((l) => l.etudiant);
}

export function statutsInitiaux(
  etudiants: readonly Etudiant[],
  stockes: ReadonlyMap<number, StatutPresence>,
): Map<number, StatutPresence> {
  return new Map(etudiants.map((e) => [e.id, stockes.get(e.id) ?? "present"]));
}

// Late students are there.
export function compterPresents(etudiants: readonly Etudiant[], statuts: ReadonlyMap<number, StatutPresence>): number {
  return etudiants.filter((e) => {
    const statut = statuts.get(e.id);
    return statut === "present" || statut === "retard";
  }).length;
}

export function netEnAttente(attente: readonly EvenementEnAttente[], etudiantId: number): number {
  return attente.reduce((somme, e) => (e.etudiantId === etudiantId ? somme + e.valeur : somme), 0);
}

export function lignesAppel(
  etudiants: readonly Etudiant[],
  statuts: ReadonlyMap<number, StatutPresence>,
): LigneAppel[] {
  return etudiants.map((e) => ({ etudiantId: e.id, statut: statuts.get(e.id) ?? "present" }));
}

// Statuses changed since the load, or points noted: what leaving would drop.
export function appelModifie(
  initiaux: ReadonlyMap<number, StatutPresence>,
  statuts: ReadonlyMap<number, StatutPresence>,
  attente: readonly EvenementEnAttente[],
): boolean {
  return attente.length > 0 || [...initiaux].some(([id, statut]) => statuts.get(id) !== statut);
}

export const texteAppelNonValide =
  "L'appel n'est pas validé : les statuts changés et les bonus ou malus notés seront perdus.";
