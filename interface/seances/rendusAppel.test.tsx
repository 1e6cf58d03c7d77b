// @vitest-environment jsdom
import { cleanup, screen, waitFor } from "@testing-library/react";
import { memo } from "react";
import type { ComponentType } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { appelPret, ouvrirAppel, tuile, tuiles } from "../test/seances/appelDeTest";
import { bouton, statutsStockes } from "../test/seances/seancesDeTest";
import type { ProprietesTuileAppel } from "./TuileAppel";

// The tiles the roll call renders, counted around the real tile: the same
// memoisation over the same props, so that a prop new at each render shows.
const rendus: number[] = [];
const vraie = vi.hoisted(() => ({ memo: false }));
vi.mock("./TuileAppel", async (original) => {
  const m = await original<typeof import("./TuileAppel")>();
  const reelle = m.TuileAppel as unknown as { $$typeof: symbol; type: ComponentType<ProprietesTuileAppel> };
  vraie.memo = reelle.$$typeof === Symbol.for("react.memo");
  const Interne = reelle.type;
  return {
    ...m,
    TuileAppel: memo(function Comptee(p: ProprietesTuileAppel) {
      rendus.push(p.etudiant.id);
      return <Interne {...p} />;
    }),
  };
});

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const noms = Array.from({ length: 60 }, (_, i) => `N${String(i + 1).padStart(2, "0")}`);

describe("the roll call's tiles", () => {
  it("a status changed renders its own tile only, the last student's included, and is stored", async () => {
    expect(vraie.memo).toBe(true);
    const p = await appelPret(pilote, noms);
    const utilisateur = await ouvrirAppel(p);
    expect(tuiles()).toHaveLength(60);
    const derniere = p.etudiants.at(-1)!;

    rendus.length = 0;
    await utilisateur.click(tuile("N60"));
    expect(tuile("N60").dataset.st).toBe("A");
    expect(rendus).toEqual([derniere]);

    rendus.length = 0;
    await utilisateur.click(tuile("N07"));
    expect(rendus).toEqual([p.etudiants[6]]);

    await utilisateur.click(bouton("Valider et ouvrir la fiche de séance"));
    await waitFor(() =>
      expect(screen.queryByRole("button", { name: "Valider et ouvrir la fiche de séance" })).toBeNull(),
    );
    const stockes = await statutsStockes(p.depots, p.seance);
    expect([stockes[derniere], stockes[p.etudiants[6]!], stockes[p.etudiants[0]!]]).toEqual([
      "absent",
      "absent",
      "present",
    ]);
  });
});
