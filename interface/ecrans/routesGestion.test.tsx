// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import { baseMigree, classeDeTest, etablissementDeTest } from "../test/donnees/baseDeTest";
import { RoutesApplication } from "../composition/routes";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { Routeur } from "../fondation/Routeur";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

describe("the route table leads to the management screens", () => {
  it.each([
    ["/classes", "Établissements et classes"],
    ["/classes/nouvelle?etab=1", "Nouvelle classe"],
    ["/classes/1/etudiants", "L2 Info"],
    ["/etablissements/nouveau", "Nouvel établissement"],
    ["/etablissements/1", "IUT Nord"],
    ["/cours/nouveau", "Nouveau cours"],
    ["/assistant", "Assistant de rentrée"],
  ])('%s shows the heading "%s"', async (chemin, titre) => {
    const { depots } = await baseMigree(pilote);
    await classeDeTest(depots, await etablissementDeTest(depots, "IUT Nord"), "L2 Info");
    await useEtatApplication.getState().rafraichir(depots);
    render(
      <FournisseurDepots depots={depots}>
        <Routeur initialEntries={[chemin]}>
          <RoutesApplication />
        </Routeur>
      </FournisseurDepots>,
    );
    expect((await screen.findByRole("heading", { level: 1 })).textContent).toBe(titre);
  });
});
