// Test support: the whole open application (frame, rail and routed screens)
// over the given repositories, as the start-up shows it.
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import type { MemoryRouterProps } from "react-router-dom";
import { FournisseurDepots } from "../../donnees/ContexteDepots";
import type { Depots } from "../../donnees/creerDepots";
import { Application } from "../../fondation/Application";
import { FournisseurGardeSortie } from "../../fondation/ContexteGardeSortie";
import { FournisseurMaintenance } from "../../fondation/ContexteMaintenance";
import { creerGardeSortie } from "../../fondation/gardeSortie";
import type { ServiceMaintenance } from "../../fondation/ServiceMaintenance";
import { RoutesApplication } from "../../composition/routes";
import { Routeur } from "../../fondation/Routeur";

// `sonde` is shown inside the router, before the application.
export function afficherApplication(
  depots: Depots,
  {
    chemin = "/home/prof/Documents/velmor.db",
    entrees = ["/"],
    sonde = null,
  }: { chemin?: string; entrees?: NonNullable<MemoryRouterProps["initialEntries"]>; sonde?: ReactNode } = {},
) {
  const service = { chemin } as ServiceMaintenance;
  return render(
    <FournisseurDepots depots={depots}>
      <FournisseurMaintenance service={service}>
        <FournisseurGardeSortie garde={creerGardeSortie()}>
          <Routeur initialEntries={entrees} initialIndex={entrees.length - 1}>
            {sonde}
            <Application>
              <RoutesApplication />
            </Application>
          </Routeur>
        </FournisseurGardeSortie>
      </FournisseurMaintenance>
    </FournisseurDepots>,
  );
}
