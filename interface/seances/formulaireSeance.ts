import { dateDuJour } from "@velmor/core/formatsDates";
import type { MethodeSeance } from "@velmor/core/methodesSeance";
import type { Seance } from "@velmor/core/modeles";
import { compterStatuts } from "@velmor/core/statistiques";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { ValeursSeance } from "../donnees/depots/DepotSeances";

// The session's values as the form holds them: the due date as the text of
// its input, empty when there is none.
export type FormulaireSeance = Omit<ValeursSeance, "coursId" | "echeance"> & { echeance: string };

export const libellesMethode: Readonly<Record<MethodeSeance, string>> = {
  CM: "CM",
  TD: "TD",
  TP: "TP",
  Projet: "Projet",
  Evaluation: "Évaluation",
};

// A new session: today's local date, a morning slot.
export function formulaireCreation(): FormulaireSeance {
  return {
    date: dateDuJour(),
    heureDebut: "08:00",
    heureFin: "11:00",
    chapitreId: null,
    methode: "CM",
    contenu: "",
    objectifs: "",
    supports: "",
    travailDonne: "",
    echeance: "",
    observations: "",
  };
}

export function formulaireDepuisSeance(s: Seance): FormulaireSeance {
  return {
    date: s.date,
    heureDebut: s.heureDebut,
    heureFin: s.heureFin,
    chapitreId: s.chapitreId,
    methode: s.methode,
    contenu: s.contenu,
    objectifs: s.objectifs,
    supports: s.supports,
    travailDonne: s.travailDonne,
    echeance: s.echeance ?? "",
    observations: s.observations,
  };
}

// Whether the form still holds what it started with: anything typed since differs.
export function formulaireModifie(valeurs: FormulaireSeance, depart: FormulaireSeance): boolean {
  return (Object.keys(depart) as (keyof FormulaireSeance)[]).some((cle) => valeurs[cle] !== depart[cle]);
}

export const texteSeanceNonEnregistree =
  "Les modifications de cette séance ne sont pas enregistrées : elles seront perdues.";

// Texts are trimmed; the date and times are saved as typed.
export function seanceDepuisFormulaire(coursId: number, f: FormulaireSeance): ValeursSeance {
  return {
    coursId,
    date: f.date,
    heureDebut: f.heureDebut,
    heureFin: f.heureFin,
    chapitreId: f.chapitreId,
    methode: f.methode,
    contenu: f.contenu.trim(),
    objectifs: f.objectifs.trim(),
    supports: f.supports.trim(),
    travailDonne: f.travailDonne.trim(),
    echeance: f.echeance === "" ? null : f.echeance,
    observations: f.observations.trim(),
  };
}

export function texteDateIllisible(valeur: string): string {
  return `Date enregistrée illisible : « ${valeur} ». Choisissez une date valide.`;
}

export function texteHeureIllisible(valeur: string): string {
  return `Heure enregistrée illisible : « ${valeur} ». Choisissez une heure valide.`;
}

const pluriel = (n: number) => (n > 1 ? "s" : "");

// "12 présents · 1 retard · 0 absence", excused absences only when there are.
export function textePresences(marques: ReadonlyMap<number, StatutPresence>): string {
  const c = compterStatuts([...marques.values()]);
  const texte =
    `${c.present} présent${pluriel(c.present)} \u00b7 ${c.retard} retard${pluriel(c.retard)} \u00b7 ` +
    `${c.absent} absence${pluriel(c.absent)}`;
  return c.justifie > 0 ? `${texte} \u00b7 ${c.justifie} justifiée${pluriel(c.justifie)}` : texte;
}
