// Test support shared by the screens' tests: a screen in an in-memory router
// beside a probe of where the router stands, and lookups of the kit's pieces.
// Paths that lead to no screen of the test render nothing, so the probe shows
// where a screen sent the teacher.
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { useLocation, useRoutes } from "react-router-dom";
import type { RouteObject } from "react-router-dom";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import type { Depots } from "../donnees/creerDepots";
import { FournisseurGardeSortie } from "../fondation/ContexteGardeSortie";
import { creerGardeSortie } from "../fondation/gardeSortie";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { Routeur } from "../fondation/Routeur";

export function Lieu() {
  const { pathname, search } = useLocation();
  return <output aria-label="Lieu">{pathname + search}</output>;
}

export const lieu = () => screen.getByLabelText("Lieu").textContent;

function Ecrans({ routes }: { routes: RouteObject[] }) {
  return useRoutes([...routes, { path: "*", element: null }]);
}

// Renders `routes` at `chemin` with the repositories, after filling the
// store from them unless `rafraichir` is false; `autour` adds providers.
export async function afficherRoutes(
  depots: Depots,
  routes: RouteObject[],
  chemin: string,
  {
    rafraichir = true,
    autour = (e: ReactNode) => e,
  }: { rafraichir?: boolean; autour?: (e: ReactNode) => ReactNode } = {},
) {
  if (rafraichir) await useEtatApplication.getState().rafraichir(depots);
  const utilisateur = userEvent.setup();
  render(
    <FournisseurDepots depots={depots}>
      {autour(
        <FournisseurGardeSortie garde={creerGardeSortie()}>
          <Routeur initialEntries={[chemin]}>
            <Ecrans routes={routes} />
            <Lieu />
          </Routeur>
        </FournisseurGardeSortie>,
      )}
    </FournisseurDepots>,
  );
  return utilisateur;
}

// The kit's `Bloc` whose title is `titre`.
export const bloc = (titre: string): HTMLElement => {
  const trouve = Array.from(document.querySelectorAll<HTMLElement>("section.bloc")).find(
    (b) => b.querySelector(":scope > header > .lab")?.textContent === titre,
  );
  if (!trouve) throw new Error(`aucun bloc « ${titre} »`);
  return trouve;
};

export const bouton = (nom: string) => screen.getByRole("button", { name: nom }) as HTMLButtonElement;

// The question asked before dropping edits not saved, or null; its two answers.
export const questionSortie = () => screen.queryByRole("dialog", { name: "Quitter sans enregistrer ?" });
export const rester = () => bouton("Rester sur la page");
export const quitterSansEnregistrer = () => bouton("Quitter sans enregistrer");
