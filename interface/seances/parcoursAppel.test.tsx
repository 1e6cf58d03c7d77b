// @vitest-environment jsdom
// The road of a roll call through the application's own route table: from
// the class log to the sheet, the roll call, and back.
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useLocation } from "react-router-dom";
import { afterEach, beforeEach, expect, it } from "vitest";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import { RoutesApplication } from "../composition/routes";
import { FournisseurGardeSortie } from "../fondation/ContexteGardeSortie";
import { creerGardeSortie } from "../fondation/gardeSortie";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { bloc, coursAvecClasse, statutsStockes } from "../test/seances/seancesDeTest";
import { Routeur } from "../fondation/Routeur";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

function Lieu() {
  const { pathname, search } = useLocation();
  return <output aria-label="Lieu">{pathname + search}</output>;
}
const lieu = () => screen.getByLabelText("Lieu").textContent;

it("class log, session sheet, roll call, validation, session sheet, back on the session", async () => {
  const { depots } = await baseMigree(pilote);
  const p = await coursAvecClasse(depots, ["Ana", "Ben"]);
  const [ana, ben] = p.etudiants as [number, number];
  const id = await seanceDeTest(depots, p.cours, { contenu: "Câblage" }, "prevue");
  await useEtatApplication.getState().rafraichir(depots);
  const utilisateur = userEvent.setup();
  render(
    <FournisseurDepots depots={depots}>
      <FournisseurGardeSortie garde={creerGardeSortie()}>
        <Routeur initialEntries={[`/cours/${p.cours}`]}>
          <RoutesApplication />
          <Lieu />
        </Routeur>
      </FournisseurGardeSortie>
    </FournisseurDepots>,
  );

  await utilisateur.click(await screen.findByRole("button", { name: "Modifier" }));
  expect(lieu()).toBe(`/seances/${id}`);
  await utilisateur.click(await screen.findByRole("button", { name: "Faire l'appel" }));
  expect(lieu()).toBe(`/cours/${p.cours}/appel/${id}`);
  await utilisateur.click(await screen.findByRole("button", { name: "P-Ben Ben, Présent" }));
  await utilisateur.click(screen.getByRole("button", { name: "Valider et ouvrir la fiche de séance" }));

  await waitFor(() => expect(lieu()).toBe(`/seances/${id}`));
  const presence = await waitFor(() => bloc("Présence de cette séance"));
  await waitFor(() =>
    expect(presence.querySelector("p.note")!.textContent).toBe("1 présent \u00b7 0 retard \u00b7 1 absence"),
  );
  expect(await statutsStockes(depots, id)).toEqual({ [ana]: "present", [ben]: "absent" });
  expect(within(presence).getByRole("button", { name: "Corriger l'appel" })).toBeTruthy();

  await utilisateur.click(screen.getByRole("button", { name: "← Revenir au velmor de texte" }));
  expect(lieu()).toBe(`/cours/${p.cours}/seances?sel=${id}`);
  const ligne = await screen.findByRole("row", { selected: true });
  expect(ligne.querySelector("td:last-child")!.textContent).toBe("Brouillon");
  expect(screen.getByRole("tab", { name: /^Velmor de texte/ }).querySelector(".bulle")!.textContent).toBe("1");
});
