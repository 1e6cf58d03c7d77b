// A long document of a heavy year, drawn in the real window: the page keeps
// answering and the dialog shows how far the drawing is, then the file is
// saved whole.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, expect, it } from "vitest";
import { cliquer, cliquerRail, exporterVers } from "./donneesDeTest";
import { attendre, avecLeFichier, utiliserProgrammes } from "./programme";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "../..");
const programmes = utiliserProgrammes();
let dossier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-long-"));
  execFileSync("bash", [join(racine, "scripts/fichier-charge.sh"), "--banc", join(dossier, "velmor.db")], {
    stdio: "ignore",
  });
}, 180_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

it("draws the justifications of 40 students off the page's thread, with a progress bar", async () => {
  const p = await programmes.lancer(avecLeFichier(join(dossier, "velmor.db")));
  await cliquerRail(p, "Réseaux");
  await attendre(() => cliquer(p, "Exporter"), "the class log's export button", 60_000);
  await attendre(() => cliquer(p, "Justificatifs individuels"), "the export dialog");
  const cible = join(p.dossier, "justificatifs.pdf");
  p.repondreDialogues(cible);
  // Every state of the bar the page shows, as it shows it.
  await p.session.executer(
    `window.__barre = [];
     new MutationObserver(() => {
       const b = document.querySelector('[role="dialog"] [role="progressbar"]');
       if (b) window.__barre.push(Number(b.getAttribute("aria-valuenow")));
     }).observe(document.body, { subtree: true, childList: true, attributes: true });`,
  );
  await exporterVers(p, cible);
  const barre = await p.session.executer<number[]>("return window.__barre");
  // Steps between the start and the end: the page drew them while the
  // document was being drawn elsewhere.
  expect(barre.some((v) => v > 0 && v < 100)).toBe(true);
  expect(await p.session.executer<boolean>(`return !document.querySelector('[role="progressbar"]')`)).toBe(true);
  expect(existsSync(cible)).toBe(true);
  const texte = readFileSync(cible).toString("latin1");
  expect(texte.startsWith("%PDF-1.3")).toBe(true);
  expect(texte.trimEnd().endsWith("%%EOF")).toBe(true);
  expect(texte.match(/\/Type \/Page\b(?!s)/g)?.length).toBe(40);
  expect(texte).toContain("Roboto-Medium");
}, 240_000);
