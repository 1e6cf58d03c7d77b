// Test support of the grades screens: a course on a real data file, a tab
// fed by the real course loader, in an in-memory router beside a probe of
// where it stands.
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { useRoutes } from "react-router-dom";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { FournisseurDepots } from "../../donnees/ContexteDepots";
import type { Depots } from "../../donnees/creerDepots";
import { classeDeTest, etablissementDeTest, etudiantsDeTest, seanceDeTest } from "../donnees/baseDeTest";
import { useDonneesCours } from "../../fondation/useDonneesCours";
import type { ChargementCours } from "../../fondation/useDonneesCours";
import { EcranFicheEtudiant } from "../../notes/EcranFicheEtudiant";
import { Lieu } from "../ecranEnTest";
import { Routeur } from "../../fondation/Routeur";

export { bloc, bouton, lieu } from "../ecranEnTest";

// A school, a class "L2 Info" with the given students (first names "P-<nom>"),
// and a course of that class enrolling them all.
export async function coursAvecEtudiants(
  depots: Depots,
  noms: readonly string[],
  options: { parametres?: object; volume?: number; chapitres?: { titre: string; heuresPrevues: number }[] } = {},
) {
  const etablissement = await etablissementDeTest(depots, "IUT Nord");
  const classe = await classeDeTest(depots, etablissement, "L2 Info");
  const etudiants = await etudiantsDeTest(depots, classe, noms);
  const cours = await depots.cours.creer({
    classeId: classe,
    matiere: "Réseaux",
    semestre: "S1 2025-26",
    volumeHorairePrevu: options.volume ?? 30,
    parametres: options.parametres ?? {},
    chapitres: options.chapitres ?? [],
    inscrireTous: true,
  });
  return { etablissement, classe, etudiants, cours };
}

export async function evaluationDeTest(depots: Depots, coursId: number, libelle: string, bareme = 20, coefficient = 1) {
  return depots.evaluations.creer(coursId, { libelle, type: "DS", coefficient, bareme });
}

// One held session per list of statuses, on successive days.
export async function appels(
  depots: Depots,
  coursId: number,
  appelsParSeance: readonly (readonly [number, StatutPresence][])[],
) {
  const ids: string[] = [];
  for (const [i, lignes] of appelsParSeance.entries()) {
    const id = await seanceDeTest(depots, coursId, { date: `2025-10-${String(i + 1).padStart(2, "0")}` }, "complete");
    await depots.presences.enregistrerAppel(
      id,
      lignes.map(([etudiantId, statut]) => ({ etudiantId, statut })),
    );
    ids.push(id);
  }
  return ids;
}

export async function notesStockees(depots: Depots, coursId: number): Promise<string[]> {
  const notes = await depots.notes.listerParCours(coursId);
  return notes.map((n) => `${n.evaluationId}/${n.etudiantId}=${n.valeur}`).sort();
}

function Chargeur({
  coursId,
  onglet,
}: {
  coursId: number;
  onglet: (c: ChargementCours & { donnees: NonNullable<ChargementCours["donnees"]> }) => ReactNode;
}) {
  const chargement = useDonneesCours(coursId);
  const { donnees } = chargement;
  return donnees ? <>{onglet({ ...chargement, donnees })}</> : null;
}

export function afficherOnglet(
  depots: Depots,
  coursId: number,
  onglet: (c: ChargementCours & { donnees: NonNullable<ChargementCours["donnees"]> }) => ReactNode,
) {
  const utilisateur = userEvent.setup();
  render(
    <FournisseurDepots depots={depots}>
      <Routeur initialEntries={[`/cours/${coursId}/notes`]}>
        <Chargeur coursId={coursId} onglet={onglet} />
        <Lieu />
      </Routeur>
    </FournisseurDepots>,
  );
  return utilisateur;
}

export const champ = (nom: string) => screen.getByRole("textbox", { name: nom }) as HTMLInputElement;

// The real repositories, with each mark save held until `liberer` is called.
export function retenirNotes(depots: Depots) {
  const retenues: (() => void)[] = [];
  const notes = Object.create(depots.notes) as Depots["notes"];
  notes.enregistrer = async (...args) => {
    await new Promise<void>((r) => retenues.push(r));
    return depots.notes.enregistrer(...args);
  };
  return {
    depots: { ...depots, notes },
    retenues,
    liberer: () => retenues.splice(0).forEach((r) => r()),
  };
}

// Other screens lead to nothing here, so the probe shows where they go.
function EcranSeul() {
  return useRoutes([
    { path: "/cours/:coursId/etudiant/:etudiantId", element: <EcranFicheEtudiant /> },
    { path: "*", element: null },
  ]);
}

export function afficherFiche(depots: Depots, chemin: string) {
  const utilisateur = userEvent.setup();
  render(
    <FournisseurDepots depots={depots}>
      <Routeur initialEntries={[chemin]}>
        <main>
          <EcranSeul />
        </main>
        <Lieu />
      </Routeur>
    </FournisseurDepots>,
  );
  return utilisateur;
}

// The real repositories; `charges` counts the course loads that have had
// their last answer (the course's record when it is missing, else its events).
export function observerChargements(depots: Depots) {
  const compte = { charges: 0 };
  const cours = Object.create(depots.cours) as Depots["cours"];
  cours.obtenir = async (id) => {
    const resume = await depots.cours.obtenir(id);
    if (!resume) compte.charges += 1;
    return resume;
  };
  const evenements = Object.create(depots.evenements) as Depots["evenements"];
  evenements.listerParCours = async (id) => {
    const liste = await depots.evenements.listerParCours(id);
    compte.charges += 1;
    return liste;
  };
  return { depots: { ...depots, cours, evenements }, compte };
}

// Holds each call of `obtenir` of the establishments until `liberer`.
export function retenirEtablissement(depots: Depots) {
  const retenues: (() => void)[] = [];
  const etablissements = Object.create(depots.etablissements) as Depots["etablissements"];
  etablissements.obtenir = async (id) => {
    await new Promise<void>((r) => retenues.push(r));
    return depots.etablissements.obtenir(id);
  };
  return { depots: { ...depots, etablissements }, retenues, liberer: () => retenues.splice(0).forEach((r) => r()) };
}
