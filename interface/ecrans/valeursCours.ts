import { saisieIllisible } from "@velmor/core/notationDecimale";
import { parametresParDefaut } from "@velmor/core/parametres";
import { chapitresSaisis, planIllisible } from "@velmor/core/planChapitres";
import type { LignePlan } from "../fondation/kit/lignesPlan";
import type { ParametresCours } from "@velmor/core/parametres";
import type { NouveauCours } from "../donnees/depots/DepotCours";
import type { Classe } from "@velmor/core/modeles";
import { nombreDe } from "./saisieNombre";

export const baremes = [20, 100, 10] as const;

export interface EtatCours {
  etablissementId: number;
  classeId: number;
  matiere: string;
  semestre: string;
  volume: string;
  bareme: number;
  presenceMax: number;
  inscrireTous: boolean;
  chapitres: LignePlan[];
}

export const classesOffertes = (classes: readonly Classe[], etablissementId: number) =>
  classes.filter((c) => c.etablissementId === etablissementId && !c.archive);

// A class of another establishment (or an archived one) is not kept.
export function classeGardee(classes: readonly Classe[], etablissementId: number, classeId: number): number {
  return classesOffertes(classes, etablissementId).some((c) => c.id === classeId) ? classeId : 0;
}

export const volumeDe = (etat: EtatCours) => nombreDe(etat.volume, 0);

export function partDeLaNote(points: number, bareme: number): number {
  return Math.round((points / bareme) * 100);
}

export const coursValide = (etat: EtatCours) =>
  etat.matiere.trim().length >= 2 &&
  etat.classeId > 0 &&
  !saisieIllisible(etat.volume) &&
  !planIllisible(etat.chapitres);

// Only what differs from the defaults is stored; the rest follows them.
export function parametresSaisis(bareme: number, presenceMax: number): Partial<ParametresCours> {
  const parametres: Partial<ParametresCours> = {};
  if (bareme !== parametresParDefaut.bareme) parametres.bareme = bareme;
  if (presenceMax !== parametresParDefaut.presenceMax) parametres.presenceMax = presenceMax;
  return parametres;
}

export function nouveauCours(etat: EtatCours): NouveauCours {
  return {
    classeId: etat.classeId,
    matiere: etat.matiere.trim(),
    semestre: etat.semestre,
    volumeHorairePrevu: volumeDe(etat),
    parametres: parametresSaisis(etat.bareme, etat.presenceMax),
    chapitres: chapitresSaisis(etat.chapitres).map(({ titre, heuresPrevues }) => ({ titre, heuresPrevues })),
    inscrireTous: etat.inscrireTous,
  };
}
