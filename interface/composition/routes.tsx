import { Navigate, useRoutes } from "react-router-dom";
import type { RouteObject } from "react-router-dom";
import type { ReactNode } from "react";
import { EcranAccueil } from "../ecrans/EcranAccueil";
import { EcranAssistant } from "../ecrans/EcranAssistant";
import { EcranEtablissement } from "../ecrans/EcranEtablissement";
import { EcranEtablissementsClasses } from "../ecrans/EcranEtablissementsClasses";
import { EcranEtudiantsClasse } from "../ecrans/EcranEtudiantsClasse";
import { EcranNouveauCours } from "../ecrans/EcranNouveauCours";
import { EcranNouvelleClasse } from "../ecrans/EcranNouvelleClasse";
import { EcranFicheEtudiant } from "../notes/EcranFicheEtudiant";
import { EcranReglages } from "../reglages/EcranReglages";
import { EcranAppel } from "../seances/EcranAppel";
import { EcranCours } from "../seances/EcranCours";
import { EcranFicheSeance } from "../seances/EcranFicheSeance";
import { EcranInscrits } from "../seances/EcranInscrits";
import { FrontiereErreur } from "../fondation/FrontiereErreur";

function ecran(element: ReactNode): ReactNode {
  return <FrontiereErreur>{element}</FrontiereErreur>;
}

// Each screen joins this table when it exists; until then its path falls
// through to "*". The router ranks matches itself (fixed segments before
// parameters before "*"), so the order here is for the reader.
export const tableRoutes: RouteObject[] = [
  { path: "/", element: ecran(<EcranAccueil />) },
  { path: "/classes", element: ecran(<EcranEtablissementsClasses />) },
  { path: "/classes/nouvelle", element: ecran(<EcranNouvelleClasse />) },
  { path: "/classes/:id/etudiants", element: ecran(<EcranEtudiantsClasse />) },
  { path: "/etablissements/nouveau", element: ecran(<EcranEtablissement />) },
  { path: "/etablissements/:id", element: ecran(<EcranEtablissement />) },
  { path: "/cours/nouveau", element: ecran(<EcranNouveauCours />) },
  { path: "/cours/:coursId/seances/nouvelle", element: ecran(<EcranFicheSeance creation />) },
  { path: "/cours/:coursId/appel/:seanceId", element: ecran(<EcranAppel />) },
  { path: "/cours/:coursId/etudiant/:etudiantId", element: ecran(<EcranFicheEtudiant />) },
  { path: "/cours/:id/inscrits", element: ecran(<EcranInscrits />) },
  { path: "/cours/:id/*", element: ecran(<EcranCours />) },
  { path: "/seances/:seanceId", element: ecran(<EcranFicheSeance />) },
  { path: "/assistant", element: ecran(<EcranAssistant />) },
  { path: "/reglages", element: ecran(<EcranReglages />) },
  { path: "*", element: <Navigate to="/" replace /> },
];

export function RoutesApplication() {
  return useRoutes(tableRoutes);
}
