import type { BaseDonnees } from "./BaseDonnees";
import { DepotChapitres } from "./depots/DepotChapitres";
import { DepotClasses } from "./depots/DepotClasses";
import { DepotCours } from "./depots/DepotCours";
import { DepotEtablissements } from "./depots/DepotEtablissements";
import { DepotEtudiants } from "./depots/DepotEtudiants";
import { DepotEvaluations } from "./depots/DepotEvaluations";
import { DepotEvenements } from "./depots/DepotEvenements";
import { DepotImports } from "./depots/DepotImports";
import { DepotNotes } from "./depots/DepotNotes";
import { DepotPresences } from "./depots/DepotPresences";
import { DepotReglages } from "./depots/DepotReglages";
import { DepotSeances } from "./depots/DepotSeances";

export interface Depots {
  etablissements: DepotEtablissements;
  classes: DepotClasses;
  etudiants: DepotEtudiants;
  cours: DepotCours;
  seances: DepotSeances;
  presences: DepotPresences;
  chapitres: DepotChapitres;
  evaluations: DepotEvaluations;
  notes: DepotNotes;
  evenements: DepotEvenements;
  reglages: DepotReglages;
  imports: DepotImports;
}

// Sends nothing: the repositories hold no state but the shared base.
export function creerDepots(base: BaseDonnees): Depots {
  return {
    etablissements: new DepotEtablissements(base),
    classes: new DepotClasses(base),
    etudiants: new DepotEtudiants(base),
    cours: new DepotCours(base),
    seances: new DepotSeances(base),
    presences: new DepotPresences(base),
    chapitres: new DepotChapitres(base),
    evaluations: new DepotEvaluations(base),
    notes: new DepotNotes(base),
    evenements: new DepotEvenements(base),
    reglages: new DepotReglages(base),
    imports: new DepotImports(base),
  };
}
