// Test support of the records screens, over the shared screen support.
import { screen } from "@testing-library/react";
import type { RouteObject } from "react-router-dom";
import type { Depots } from "../../donnees/creerDepots";
import { afficherRoutes } from "../ecranEnTest";
import { EcranAssistant } from "../../ecrans/EcranAssistant";
import { EcranEtablissement } from "../../ecrans/EcranEtablissement";
import { EcranEtablissementsClasses } from "../../ecrans/EcranEtablissementsClasses";
import { EcranEtudiantsClasse } from "../../ecrans/EcranEtudiantsClasse";
import { EcranNouveauCours } from "../../ecrans/EcranNouveauCours";
import { EcranNouvelleClasse } from "../../ecrans/EcranNouvelleClasse";

export { bloc, bouton, lieu } from "../ecranEnTest";

const routesGestion: RouteObject[] = [
  { path: "/classes", element: <EcranEtablissementsClasses /> },
  { path: "/classes/nouvelle", element: <EcranNouvelleClasse /> },
  { path: "/classes/:id/etudiants", element: <EcranEtudiantsClasse /> },
  { path: "/etablissements/nouveau", element: <EcranEtablissement /> },
  { path: "/etablissements/:id", element: <EcranEtablissement /> },
  { path: "/cours/nouveau", element: <EcranNouveauCours /> },
  { path: "/assistant", element: <EcranAssistant /> },
];

export function afficherEcran(depots: Depots, chemin: string, options: { rafraichir?: boolean } = {}) {
  return afficherRoutes(depots, routesGestion, chemin, options);
}

export const champ = (nom: string) => screen.getByLabelText(nom) as HTMLInputElement;

// The help or error line under the field labelled `label`.
export const aide = (label: string) =>
  Array.from(document.querySelectorAll(".champ"))
    .find((c) => c.querySelector(".lab")?.textContent === label)!
    .querySelector("p.aide")!;
