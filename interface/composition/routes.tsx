import { Suspense, lazy } from "react";
import type { ComponentType, ReactNode } from "react";
import { Navigate, useRoutes } from "react-router-dom";
import type { RouteObject } from "react-router-dom";
import { EcranAccueil } from "../ecrans/EcranAccueil";
import { FrontiereErreur } from "../fondation/FrontiereErreur";

// The home screen is what a start shows, so it comes with the entry script;
// every other screen is a chunk of its own, evaluated the first time it is
// visited (the chunks are embedded like the entry, so this costs a few
// milliseconds once).
function surDemande<P extends object>(charger: () => Promise<ComponentType<P>>) {
  return lazy(() => charger().then((Ecran) => ({ default: Ecran })));
}

const EcranAssistant = surDemande(() => import("../ecrans/EcranAssistant").then((m) => m.EcranAssistant));
const EcranEtablissement = surDemande(() => import("../ecrans/EcranEtablissement").then((m) => m.EcranEtablissement));
const EcranEtablissementsClasses = surDemande(() =>
  import("../ecrans/EcranEtablissementsClasses").then((m) => m.EcranEtablissementsClasses),
);
const EcranEtudiantsClasse = surDemande(() =>
  import("../ecrans/EcranEtudiantsClasse").then((m) => m.EcranEtudiantsClasse),
);
const EcranNouveauCours = surDemande(() => import("../ecrans/EcranNouveauCours").then((m) => m.EcranNouveauCours));
const EcranNouvelleClasse = surDemande(() =>
  import("../ecrans/EcranNouvelleClasse").then((m) => m.EcranNouvelleClasse),
);
const EcranFicheEtudiant = surDemande(() => import("../notes/EcranFicheEtudiant").then((m) => m.EcranFicheEtudiant));
const EcranReglages = surDemande(() => import("../reglages/EcranReglages").then((m) => m.EcranReglages));
const EcranAppel = surDemande(() => import("../seances/EcranAppel").then((m) => m.EcranAppel));
const EcranCours = surDemande(() => import("../seances/EcranCours").then((m) => m.EcranCours));
const EcranFicheSeance = surDemande(() => import("../seances/EcranFicheSeance").then((m) => m.EcranFicheSeance));
const EcranInscrits = surDemande(() => import("../seances/EcranInscrits").then((m) => m.EcranInscrits));

// While a screen's chunk loads the content area stays empty (no spinner for
// a few milliseconds); a chunk that fails to load is reported by the
// screen's error boundary like a screen that fails to draw.
function ecran(element: ReactNode): ReactNode {
  return (
    <FrontiereErreur>
      <Suspense fallback={null}>{element}</Suspense>
    </FrontiereErreur>
  );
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
