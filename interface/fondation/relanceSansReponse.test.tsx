// @vitest-environment jsdom
// A file of its own: the mark is read once per page, as at a real start.
import { cleanup, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, expect, it } from "vitest";
import { baseMigree } from "../test/donnees/baseDeTest";
import { afficherApplication } from "../test/composition/applicationDeTest";
import { utiliserPilote } from "../test/pilote";
import { texteRelanceSansReponse } from "./relanceSansReponse";

const pilote = utiliserPilote();
afterEach(cleanup);

it("after the host reloaded a silent page, the frame says so until closed, and the address loses the mark", async () => {
  window.history.replaceState(null, "", "#sans-reponse");
  const { depots } = await baseMigree(pilote);
  afficherApplication(depots, { chemin: "/home/prof/velmor.db", entrees: ["/"] });
  const avis = await screen.findByRole("status");
  expect(avis.textContent).toBe(`${texteRelanceSansReponse}Fermer`);
  expect(texteRelanceSansReponse).toBe(
    "L'affichage de Velmor ne répondait plus : il a été rechargé. Une saisie qui n'était pas encore enregistrée est à refaire.",
  );
  expect(window.location.hash).toBe("");
  await userEvent.click(screen.getByRole("button", { name: "Fermer" }));
  await waitFor(() => expect(screen.queryByText(texteRelanceSansReponse)).toBeNull());
});
