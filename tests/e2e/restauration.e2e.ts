// A restore in the real program: the page reloads on the restored copy and
// opens on the settings screen, which says which copy it put in place.
import { expect, it } from "vitest";
import { cliquer, cliquerRail, ouvrirAvecUnCours } from "./donneesDeTest";
import { attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

it("restores a copy, reloads, and names the copy on the settings screen", async () => {
  const programme = await programmes.lancer();
  await ouvrirAvecUnCours(programme);
  await cliquerRail(programme, "Réglages");
  await attendre(() => cliquer(programme, "Copier maintenant"), "the copy button");
  const date = await attendre(
    () =>
      programme.session.executer<string | null>(
        `const l = document.querySelector("tbody tr");
         return l && l.textContent.includes("étud.") ? l.querySelectorAll("td")[3].textContent : null;`,
      ),
    "the copy listed and inspected",
  );
  await attendre(() => cliquer(programme, "Restaurer"), "the restore button");
  await attendre(() => cliquer(programme, "Écraser l'état actuel ?"), "the armed button");
  const attendu = `Copie du ${date} restaurée.`;
  await attendre(
    () =>
      programme.session.executer<boolean>(
        `return document.querySelector("h1")?.textContent === "Réglages et sauvegarde" && document.body.textContent.includes(arguments[0])`,
        attendu,
      ),
    "the settings screen of the reloaded page",
  );
  expect(
    await programme.session.executer<string>(
      `return [...document.querySelectorAll(".avis.ok")].map((a) => a.textContent).join("|")`,
    ),
  ).toBe(attendu);
  expect(await programme.session.executer<string>("return window.location.hash")).toBe("");
});
