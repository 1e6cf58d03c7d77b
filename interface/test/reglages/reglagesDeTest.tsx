// Test support of the settings screen: a data file alone in its folder with
// the real repositories and maintenance service, the screen in an in-memory
// router beside a probe of where it stands, and reloads counted.
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useRoutes } from "react-router-dom";
import { FournisseurDepots } from "../../donnees/ContexteDepots";
import { creerDepots } from "../../donnees/creerDepots";
import type { Depots } from "../../donnees/creerDepots";
import { FournisseurMaintenance } from "../../fondation/ContexteMaintenance";
import type { Sauvegarde, ServiceMaintenance } from "../../fondation/ServiceMaintenance";
import { creerServiceMaintenance } from "../../stockage/creerServiceMaintenance";
import { baseDansDossierNeuf } from "../stockage/donneesDeTest";
import type { FichierDeTest } from "../stockage/donneesDeTest";
import { remplacerRechargement } from "../../stockage/rechargerPage";
import type { PiloteDeTest } from "../pilote";
import { EcranReglages } from "../../reglages/EcranReglages";
import { Lieu } from "../ecranEnTest";
import { Routeur } from "../../fondation/Routeur";

export { lieu } from "../ecranEnTest";

export interface FichierReglages extends FichierDeTest {
  depots: Depots;
  maintenance: ServiceMaintenance;
}

export async function fichierReglages(pilote: PiloteDeTest): Promise<FichierReglages> {
  const fichier = await baseDansDossierNeuf(pilote);
  return {
    ...fichier,
    depots: creerDepots(fichier.base),
    maintenance: creerServiceMaintenance(fichier.base, fichier.chemin, async () => undefined),
  };
}

function Ecrans() {
  return useRoutes([
    { path: "/reglages", element: <EcranReglages /> },
    { path: "*", element: null },
  ]);
}

// `entree`: where the router starts, as the start-up gives it.
export function afficherReglages(
  depots: Depots,
  maintenance: ServiceMaintenance,
  entree: string | { pathname: string; state: unknown } = "/reglages",
) {
  const utilisateur = userEvent.setup();
  render(
    <FournisseurDepots depots={depots}>
      <FournisseurMaintenance service={maintenance}>
        <Routeur initialEntries={[entree]}>
          <Ecrans />
          <Lieu />
        </Routeur>
      </FournisseurMaintenance>
    </FournisseurDepots>,
  );
  return utilisateur;
}

// The page cannot reload under test: each reload asked for is counted.
export function compterRechargements(): { nombre: () => number } {
  let nombre = 0;
  remplacerRechargement(() => {
    nombre += 1;
  });
  return { nombre: () => nombre };
}

// The real service, with its inspections held until the test lets them go.
export function inspectionsRetenues(maintenance: ServiceMaintenance) {
  let ouvrir = () => {};
  let porte = new Promise<void>((r) => (ouvrir = r));
  const service: ServiceMaintenance = {
    ...maintenance,
    chemin: maintenance.chemin,
    inspecter: (copie: Sauvegarde) => porte.then(() => maintenance.inspecter(copie)),
  };
  return {
    service,
    relacher: () => ouvrir(),
    retenir: () => {
      porte = new Promise<void>((r) => (ouvrir = r));
    },
  };
}

export const bloc = (titre: string): HTMLElement =>
  screen.getByText(titre, { selector: "section.bloc > header > .lab" }).closest("section")!;

export const bouton = (nom: string) => screen.getByRole("button", { name: nom }) as HTMLButtonElement;

// Rows of the copies table as they read: name, contents, size, date, action.
export const lignesCopies = () =>
  Array.from(document.querySelectorAll("tbody tr")).map((tr) =>
    Array.from(tr.querySelectorAll("td")).map((td) => td.textContent),
  );
