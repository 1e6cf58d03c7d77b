import { createContext, useContext } from "react";
import type { ReactNode } from "react";
import type { ServiceMaintenance } from "./ServiceMaintenance";

export const ContexteMaintenance = createContext<ServiceMaintenance | null>(null);

export function FournisseurMaintenance({ service, children }: { service: ServiceMaintenance; children?: ReactNode }) {
  return <ContexteMaintenance.Provider value={service ?? null}>{children}</ContexteMaintenance.Provider>;
}

export function useMaintenance(): ServiceMaintenance {
  const service = useContext(ContexteMaintenance);
  if (!service) throw new Error("useMaintenance appelé hors du FournisseurMaintenance");
  return service;
}
