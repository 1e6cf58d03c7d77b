import { createContext, useContext } from "react";
import type { ReactNode } from "react";
import type { Depots } from "./creerDepots";

export const ContexteDepots = createContext<Depots | null>(null);

export function FournisseurDepots({ depots, children }: { depots: Depots; children?: ReactNode }) {
  return <ContexteDepots.Provider value={depots}>{children}</ContexteDepots.Provider>;
}

export function useDepots(): Depots {
  const depots = useContext(ContexteDepots);
  if (!depots) throw new Error("useDepots appelé hors du FournisseurDepots");
  return depots;
}
