import { useCallback } from "react";
import { assemblerDonneesCoursParTranches } from "@velmor/core/assemblerDonneesCours";
import { avecNote } from "@velmor/core/avecNote";
import type { CoursCalcule } from "@velmor/core/avecNote";
import type { ResultatCC } from "@velmor/core/calculCC";
import { calculerResultatsParTranches } from "@velmor/core/calculerResultats";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { useDepots } from "../donnees/ContexteDepots";
import type { Depots } from "../donnees/creerDepots";
import { useChargement } from "./useChargement";
import { useEtatApplication } from "./useEtatApplication";

// Records indexed, and students computed, in one task: a course of tens of
// thousands gives the page back between its parts instead of holding it for
// seconds.
const trancheRecords = 100_000;
const tranche = 2000;
const laisserLaMain = () => new Promise<void>((fin) => setTimeout(fin, 0));

async function enParties<T>(calcul: Generator<void, T>): Promise<T> {
  for (let pas = calcul.next(); ; pas = calcul.next()) {
    if (pas.done) return pas.value;
    await laisserLaMain();
  }
}

// One load: the course's own record first (an archived course is found too),
// then its seven lists sent together. Null when the course does not exist.
export async function chargerDonneesCours(depots: Depots, coursId: number): Promise<DonneesCours | null> {
  const resume = await depots.cours.obtenir(coursId);
  if (!resume) return null;
  const [inscriptions, seances, chapitres, presences, evaluations, notes, evenements] = await Promise.all([
    depots.cours.listerInscriptions(coursId),
    depots.seances.listerParCours(coursId),
    depots.chapitres.listerParCours(coursId),
    depots.presences.listerParCours(coursId),
    depots.evaluations.listerParCours(coursId),
    depots.notes.listerParCours(coursId),
    depots.evenements.listerParCours(coursId),
  ]);
  return enParties(
    assemblerDonneesCoursParTranches(
      { resume, inscriptions, seances, chapitres, presences, evaluations, notes, evenements },
      trancheRecords,
    ),
  );
}

// A mark the file took, shown without reading the course again.
export type NoterEnMemoire = (evaluationId: number, etudiantId: number, valeur: number | null) => void;

const sansResultats: ReadonlyMap<number, ResultatCC> = new Map();

async function chargerCoursCalcule(depots: Depots, coursId: number): Promise<CoursCalcule | null> {
  const donnees = await chargerDonneesCours(depots, coursId);
  if (!donnees) return null;
  return { donnees, resultats: await enParties(calculerResultatsParTranches(donnees, tranche)) };
}

export interface ChargementCours {
  donnees: DonneesCours | null;
  resultats: ReadonlyMap<number, ResultatCC>;
  recharger: () => Promise<void>;
  noter: NoterEnMemoire;
  // Failure of the latest load, the hook's own included, until one succeeds.
  erreur: string | null;
}

export function useDonneesCours(coursId: number): ChargementCours {
  const depots = useDepots();
  // Only watched: each replacement of the list means something was written.
  const listeCours = useEtatApplication((etat) => etat.cours);
  const {
    donnees: cours,
    erreur,
    recharger,
    modifier,
  } = useChargement(
    () => chargerCoursCalcule(depots, coursId),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the list is the reload's trigger
    [depots, coursId, listeCours],
  );
  const noter = useCallback<NoterEnMemoire>(
    (evaluationId, etudiantId, valeur) =>
      modifier((avant) => avant && avecNote(avant, evaluationId, etudiantId, valeur)),
    [modifier],
  );

  return { donnees: cours?.donnees ?? null, resultats: cours?.resultats ?? sansResultats, recharger, noter, erreur };
}
