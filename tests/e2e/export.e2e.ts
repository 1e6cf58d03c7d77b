// A document drawn by the real bundle under the page's policy and saved
// where the save dialog says, in the real program.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import { cliquer, ouvrirAvecUnCours, ouvrirLeCours } from "./donneesDeTest";
import { attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

it("exports the class log as a PDF through the save dialog", async () => {
  const programme = await programmes.lancer();
  await ouvrirAvecUnCours(programme);
  await ouvrirLeCours(programme);
  await attendre(() => cliquer(programme, "Exporter"), "the class log's export button");
  await attendre(
    () => programme.session.executer<boolean>(`return !!document.querySelector('[role="dialog"]')`),
    "the export dialog",
  );
  const cible = join(programme.dossier, "velmor-de-texte.pdf");
  programme.repondreDialogues(cible);
  await programme.session.executer(
    `const d = document.querySelector('[role="dialog"]');
     const b = [...d.querySelectorAll("button")].find((x) => x.textContent.trim() === "Exporter");
     setTimeout(() => b.click(), 0);`,
  );
  await attendre(() => existsSync(cible), "the saved PDF");
  const octets = readFileSync(cible);
  expect(octets.subarray(0, 5).toString("latin1")).toBe("%PDF-");
  expect(octets.subarray(-6).toString("latin1")).toMatch(/%%EOF\s*$/);
  await attendre(
    () =>
      programme.session.executer<boolean>(
        `return document.querySelector('[role="dialog"]').textContent.includes(arguments[0])`,
        cible,
      ),
    "the saved path shown in the dialog",
  );
});
