// Test support of the sessions screens, over the shared screen support.
import type { RouteObject } from "react-router-dom";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { Depots } from "../../donnees/creerDepots";
import { classeDeTest, etablissementDeTest, etudiantsDeTest } from "../donnees/baseDeTest";
import { afficherRoutes } from "../ecranEnTest";
import { EcranAppel } from "../../seances/EcranAppel";
import { EcranCours } from "../../seances/EcranCours";
import { EcranFicheSeance } from "../../seances/EcranFicheSeance";
import { EcranInscrits } from "../../seances/EcranInscrits";

export { bloc, bouton, lieu, questionSortie, quitterSansEnregistrer, rester } from "../ecranEnTest";

const routesSeances: RouteObject[] = [
  { path: "/cours/:coursId/appel/:seanceId", element: <EcranAppel /> },
  { path: "/cours/:coursId/seances/nouvelle", element: <EcranFicheSeance creation /> },
  { path: "/cours/:id/inscrits", element: <EcranInscrits /> },
  { path: "/cours/:id/*", element: <EcranCours /> },
  { path: "/seances/:seanceId", element: <EcranFicheSeance /> },
];

export function afficher(depots: Depots, chemin: string, options: { rafraichir?: boolean } = {}) {
  return afficherRoutes(depots, routesSeances, chemin, options);
}

export interface OptionsCours {
  matiere?: string;
  volume?: number;
  chapitres?: readonly { titre: string; heuresPrevues: number }[];
}

// A school, a class "L2 Info" with the given students, and a course of that
// class enrolling them all.
export async function coursAvecClasse(
  depots: Depots,
  noms: readonly string[],
  { matiere = "Réseaux", volume = 30, chapitres = [] }: OptionsCours = {},
) {
  const etablissement = await etablissementDeTest(depots, "IUT Nord");
  const classe = await classeDeTest(depots, etablissement, "L2 Info");
  const etudiants = await etudiantsDeTest(depots, classe, noms);
  const cours = await depots.cours.creer({
    classeId: classe,
    matiere,
    semestre: "S1 2025-26",
    volumeHorairePrevu: volume,
    parametres: {},
    chapitres,
    inscrireTous: true,
  });
  return { etablissement, classe, etudiants, cours };
}

export async function statutsStockes(depots: Depots, seanceId: string): Promise<Record<number, StatutPresence>> {
  return Object.fromEntries(await depots.presences.parSeance(seanceId));
}

// The real repositories; `repondu` settles once each of the named reads has
// had an answer, whatever it was, so that a test may check what a screen
// shows after its load and not before.
export function observerLectures(depots: Depots, lectures: readonly (readonly [keyof Depots, string])[]) {
  let signaler = () => {};
  const repondu = new Promise<void>((r) => (signaler = r));
  let restants = lectures.length;
  const observes: Record<string, unknown> = { ...depots };
  for (const [depot, methode] of lectures) {
    const original = depots[depot] as unknown as Record<string, (...a: unknown[]) => Promise<unknown>>;
    const copie = (observes[depot] === depots[depot] ? Object.create(original) : observes[depot]) as typeof original;
    copie[methode] = (...a: unknown[]) =>
      original[methode]!.apply(original, a).finally(() => {
        restants -= 1;
        if (restants === 0) signaler();
      });
    observes[depot] = copie;
  }
  return { depots: observes as unknown as Depots, repondu };
}

export const lecturesAppel = [
  ["seances", "obtenir"],
  ["cours", "listerInscriptions"],
  ["presences", "parSeance"],
] as const;

// The seven list reads of one load of a course's data.
export const lecturesCours = [
  ["cours", "listerInscriptions"],
  ["seances", "listerParCours"],
  ["chapitres", "listerParCours"],
  ["presences", "listerParCours"],
  ["evaluations", "listerParCours"],
  ["notes", "listerParCours"],
  ["evenements", "listerParCours"],
] as const;
