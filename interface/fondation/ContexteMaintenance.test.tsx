// @vitest-environment jsdom
import { renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { expect, it } from "vitest";
import { erreursAttendues } from "../test/erreursConsole";
import { FournisseurMaintenance, useMaintenance } from "./ContexteMaintenance";
import type { ServiceMaintenance } from "./ServiceMaintenance";

it("`useMaintenance` gives the service of the nearest provider", () => {
  const service = { chemin: "/home/prof/velmor.db" } as ServiceMaintenance;
  const enveloppe = ({ children }: { children: ReactNode }) => (
    <FournisseurMaintenance service={service}>{children}</FournisseurMaintenance>
  );
  expect(renderHook(() => useMaintenance(), { wrapper: enveloppe }).result.current).toBe(service);
});

it.each([
  ["without a provider", ({ children }: { children: ReactNode }) => <>{children}</>],
  [
    "with a provider that has no service",
    ({ children }: { children: ReactNode }) => (
      <FournisseurMaintenance service={undefined as unknown as ServiceMaintenance}>{children}</FournisseurMaintenance>
    ),
  ],
])("`useMaintenance` %s fails with its message", async (_cas, enveloppe) => {
  const message = "useMaintenance appelé hors du FournisseurMaintenance";
  const rapports = await erreursAttendues(message, () =>
    expect(() => renderHook(() => useMaintenance(), { wrapper: enveloppe })).toThrow(message),
  );
  expect(rapports).not.toHaveLength(0);
});
