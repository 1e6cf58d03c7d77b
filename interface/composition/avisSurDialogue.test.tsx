// @vitest-environment jsdom
import { readFileSync, renameSync } from "node:fs";
import { join } from "node:path";
import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useEffect } from "react";
import { useNavigate } from "react-router-dom";
import { afterAll, beforeAll, expect, it } from "vitest";
import { ouvrirBase } from "../donnees/BaseDonnees";
import { creerDepots } from "../donnees/creerDepots";
import { reinitialiserEtatFichierDonnees } from "../fondation/etatFichierDonnees";
import { abandonnerAttente } from "../fondation/focusEcran";
import { phrasesChangement } from "@velmor/core/fichierChange";
import { libelleOuvrirTelQuel, texteCopieFaite } from "../fondation/textesFichierDonnees";
import { classeDeTest, etablissementDeTest, etudiantsDeTest } from "../test/donnees/baseDeTest";
import { utiliserPilote } from "../test/pilote";
import { dossierNeuf, marquer } from "../test/stockage/donneesDeTest";
import { remplacerRechargement } from "../stockage/rechargerPage";
import { RoutesApplication } from "./routes";

const pilote = utiliserPilote();

document.body.innerHTML = '<div id="racine"></div>';
let ouvrir: typeof import("../stockage/ouvrirApplication");
let racine: typeof import("../stockage/racine");
let rechargements = 0;

beforeAll(async () => {
  remplacerRechargement(() => {
    rechargements += 1;
  });
  ouvrir = await import("../stockage/ouvrirApplication");
  racine = await import("../stockage/racine");
});

afterAll(async () => {
  racine.racineRendu.unmount();
  // The dialog gone with the page gives the focus back once the commit is
  // over: the wait for a heading it then starts would outlive the page.
  await Promise.resolve();
  abandonnerAttente();
  remplacerRechargement(null);
  reinitialiserEtatFichierDonnees();
});

function Aller({ vers }: { vers: string }) {
  const naviguer = useNavigate();
  useEffect(() => naviguer(vers), [naviguer, vers]);
  return null;
}

const dialogue = () => screen.getByRole("dialog", { name: "Coller une liste d'étudiants" });

it("with the paste dialog open, a swapped file's notice is drawn and usable in it, and the refused add is said there", async () => {
  const dossier = dossierNeuf(pilote);
  const chemin = join(dossier, "velmor.db");
  const avant = await ouvrirBase(chemin);
  const depots = creerDepots(avant);
  const classe = await classeDeTest(depots, await etablissementDeTest(depots), "L3 Info");
  await etudiantsDeTest(depots, classe, ["Abel"]);
  await avant.fermer();
  await ouvrir.ouvrirApplication(
    chemin,
    <>
      <Aller vers={`/classes/${classe}/etudiants`} />
      <RoutesApplication />
    </>,
  );
  const utilisateur = userEvent.setup();
  await utilisateur.click((await screen.findAllByRole("button", { name: "Coller une liste" }))[0]!);
  await utilisateur.click(within(dialogue()).getByLabelText("Liste brute"));
  await utilisateur.paste("ZOLA Émile\nHUGO Victor");

  // Another computer's copy put in place of the file.
  const autre = join(dossierNeuf(pilote), "velmor.db");
  const ailleurs = await ouvrirBase(autre);
  await marquer(ailleurs, "autre ordinateur");
  await ailleurs.fermer();
  renameSync(autre, chemin);
  const octets = readFileSync(chemin);

  await utilisateur.click(within(dialogue()).getByRole("button", { name: "Ajouter 2 étudiants" }));
  // Said in the dialog, which stays open with what was typed.
  await waitFor(() =>
    expect(dialogue().querySelector(".refus-modale")?.textContent).toMatch(/^Échec de l'opération : /),
  );
  expect((within(dialogue()).getByLabelText("Liste brute") as HTMLTextAreaElement).value).toBe(
    "ZOLA Émile\nHUGO Victor",
  );
  // The notice is in the dialog, announced, above its box.
  const avisDuDialogue = () => dialogue().querySelector<HTMLElement>(".place-avis > .avis-fichier");
  await waitFor(() => expect(avisDuDialogue()?.textContent).toContain(texteCopieFaite));
  const avis = avisDuDialogue()!;
  expect(avis.getAttribute("role")).toBe("alert");
  expect(avis.textContent).toContain(phrasesChangement.replaced);
  // Its copy kept in the page is hidden from readers.
  expect(
    document.querySelector("main")?.closest(".app")?.querySelector(".avis-fichier")?.getAttribute("aria-hidden"),
  ).toBe("true");

  // Tab from the dialog's last button reaches the notice's buttons; Enter works them.
  within(dialogue()).getByRole("button", { name: "Ajouter 2 étudiants" }).focus();
  const nomsAtteints: string[] = [];
  for (let i = 0; i < 6 && !nomsAtteints.includes(libelleOuvrirTelQuel); i++) {
    await utilisateur.tab();
    nomsAtteints.push(document.activeElement?.textContent ?? "");
    expect(dialogue().contains(document.activeElement)).toBe(true);
  }
  expect(avis.contains(document.activeElement)).toBe(true);
  await utilisateur.keyboard("{Enter}");
  await waitFor(() => expect(rechargements).toBe(1));
  // Nothing was written over the other computer's file.
  expect(readFileSync(chemin)).toEqual(octets);
});
