// Test support of the records screens: the store filled from a real data
// file, the screens in an in-memory router beside a probe of where it stands.
// Paths of other screens lead to nothing here, so the probe shows them.
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, useLocation, useRoutes } from "react-router-dom";
import type { RouteObject } from "react-router-dom";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import type { Depots } from "../donnees/creerDepots";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { EcranAssistant } from "./EcranAssistant";
import { EcranEtablissement } from "./EcranEtablissement";
import { EcranEtablissementsClasses } from "./EcranEtablissementsClasses";
import { EcranEtudiantsClasse } from "./EcranEtudiantsClasse";
import { EcranNouveauCours } from "./EcranNouveauCours";
import { EcranNouvelleClasse } from "./EcranNouvelleClasse";

const routesGestion: RouteObject[] = [
  { path: "/classes", element: <EcranEtablissementsClasses /> },
  { path: "/classes/nouvelle", element: <EcranNouvelleClasse /> },
  { path: "/classes/:id/etudiants", element: <EcranEtudiantsClasse /> },
  { path: "/etablissements/nouveau", element: <EcranEtablissement /> },
  { path: "/etablissements/:id", element: <EcranEtablissement /> },
  { path: "/cours/nouveau", element: <EcranNouveauCours /> },
  { path: "/assistant", element: <EcranAssistant /> },
  { path: "*", element: null },
];

function Ecrans() {
  return useRoutes(routesGestion);
}

function Lieu() {
  const { pathname, search } = useLocation();
  return <output aria-label="Lieu">{pathname + search}</output>;
}

export const lieu = () => screen.getByLabelText("Lieu").textContent;

export async function afficherEcran(depots: Depots, chemin: string, { rafraichir = true } = {}) {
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

export const champ = (nom: string) => screen.getByLabelText(nom) as HTMLInputElement;
export const bouton = (nom: string) => screen.getByRole("button", { name: nom }) as HTMLButtonElement;

// A number input holding text the browser cannot read, as WebKitGTK leaves
// "0,5": an empty value with `validity.badInput` set.
export function saisieIllisible(entree: HTMLInputElement): void {
  Object.defineProperty(entree, "validity", { configurable: true, value: { badInput: true } });
}
