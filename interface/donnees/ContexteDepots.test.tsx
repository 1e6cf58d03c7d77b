// @vitest-environment jsdom
import { renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { expect, it } from "vitest";
import { erreursAttendues } from "../test/erreursConsole";
import { FournisseurDepots, useDepots } from "./ContexteDepots";
import type { Depots } from "./creerDepots";

it("`useDepots` gives the repositories of the nearest provider", () => {
  const depots = { etablissements: {} } as unknown as Depots;
  const enveloppe = ({ children }: { children: ReactNode }) => (
    <FournisseurDepots depots={depots}>{children}</FournisseurDepots>
  );
  expect(renderHook(() => useDepots(), { wrapper: enveloppe }).result.current).toBe(depots);
});

it("`useDepots` outside the provider fails with its message", async () => {
  const message = "useDepots appelé hors du FournisseurDepots";
  const rapports = await erreursAttendues(message, () => expect(() => renderHook(() => useDepots())).toThrow(message));
  expect(rapports).not.toHaveLength(0);
});
