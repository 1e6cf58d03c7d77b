// Test support of the sessions screens: the store filled from a real data
// file, the screens in an in-memory router beside a probe of where it stands.
// Paths of other screens lead to nothing here, so the probe shows them.
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, useLocation, useRoutes } from "react-router-dom";
import type { RouteObject } from "react-router-dom";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import type { Depots } from "../donnees/creerDepots";
import { classeDeTest, etablissementDeTest, etudiantsDeTest } from "../donnees/baseDeTest";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { EcranAppel } from "./EcranAppel";

const routesSeances: RouteObject[] = [
  { path: "/cours/:coursId/appel/:seanceId", element: <EcranAppel /> },
  { path: "*", element: null },
];

function Ecrans() {
  return useRoutes(routesSeances);
}

function Lieu() {
  const { pathname, search } = useLocation();
  return <output aria-label="Lieu">{pathname + search}</output>;
}

export const lieu = () => screen.getByLabelText("Lieu").textContent;

export async function afficher(depots: Depots, chemin: string, { rafraichir = true } = {}) {
  if (rafraichir) await useEtatApplication.getState().rafraichir(depots);
  const utilisateur = userEvent.setup();
  render(
    <FournisseurDepots depots={depots}>
      <MemoryRouter initialEntries={[chemin]}>
        <Ecrans />
        <Lieu />
      </MemoryRouter>
    </FournisseurDepots>,
  );
  return utilisateur;
}

export const bloc = (titre: string): HTMLElement => {
  const trouve = Array.from(document.querySelectorAll<HTMLElement>("section.bloc")).find(
    (b) => b.querySelector(":scope > header > .lab")?.textContent === titre,
  );
  if (!trouve) throw new Error(`aucun bloc « ${titre} »`);
  return trouve;
};

export const bouton = (nom: string) => screen.getByRole("button", { name: nom }) as HTMLButtonElement;

// A school, a class "L2 Info" with the given students, and a course of that
// class enrolling them all.
export async function coursAvecClasse(depots: Depots, noms: readonly string[], matiere = "Réseaux") {
  const etablissement = await etablissementDeTest(depots, "IUT Nord");
  const classe = await classeDeTest(depots, etablissement, "L2 Info");
  const etudiants = await etudiantsDeTest(depots, classe, noms);
  const cours = await depots.cours.creer({
    classeId: classe,
    matiere,
    semestre: "S1 2025-26",
    volumeHorairePrevu: 30,
    parametres: {},
    chapitres: [],
    inscrireTous: true,
  });
  return { etablissement, classe, etudiants, cours };
}

export async function statutsStockes(depots: Depots, seanceId: string): Promise<Record<number, StatutPresence>> {
  return Object.fromEntries(await depots.presences.parSeance(seanceId));
}

// The real repositories; `charge` settles once the roll call's three reads
// (the session, the enrolments, the session's marks) have had their answers.
export function observerChargement(depots: Depots) {
  let signaler = () => {};
  const charge = new Promise<void>((r) => (signaler = r));
  let restants = 3;
  const fin = () => {
    restants -= 1;
    if (restants === 0) signaler();
  };
  const presences = Object.create(depots.presences) as Depots["presences"];
  presences.parSeance = (id) => depots.presences.parSeance(id).finally(fin);
  const cours = Object.create(depots.cours) as Depots["cours"];
  cours.listerInscriptions = (id) => depots.cours.listerInscriptions(id).finally(fin);
  const seances = Object.create(depots.seances) as Depots["seances"];
  seances.obtenir = (id) => depots.seances.obtenir(id).finally(fin);
  return { depots: { ...depots, presences, cours, seances }, charge };
}
