import { Navigate, useRoutes } from "react-router-dom";
import type { RouteObject } from "react-router-dom";
import type { ReactNode } from "react";
import { EcranAccueil } from "../ecrans/EcranAccueil";
import { FrontiereErreur } from "./FrontiereErreur";

function ecran(element: ReactNode): ReactNode {
  return <FrontiereErreur>{element}</FrontiereErreur>;
}

// Each screen joins this table when it exists; until then its path falls
// through to "*". The router ranks matches itself (fixed segments before
// parameters before "*"), so the order here is for the reader.
export const tableRoutes: RouteObject[] = [
  { path: "/", element: ecran(<EcranAccueil />) },
  { path: "*", element: <Navigate to="/" replace /> },
];

export function RoutesApplication() {
  return useRoutes(tableRoutes);
}
