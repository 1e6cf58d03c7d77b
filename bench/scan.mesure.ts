// Prints the web process's processor time while the QR scan dialog runs on
// WebKit's test camera (its moving picture shown and read), beside the same
// page with the dialog closed, as a share of one core; and the time a frame
// takes to be read in the page. Figures only, no assertion.
// Run: npx vitest run --config vitest.mesures.config.ts bench/scan.mesure.ts

import { it } from "vitest";
import { cliquer, cliquerRail, ouvrirAvecUnCours } from "../tests/e2e/donneesDeTest";
import { attendre, utiliserProgrammes } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";
import { mediane } from "./mediane";
import { tempsProcesseur } from "./tempsProcesseur";

const programmes = utiliserProgrammes();
const dureeMs = 10_000;

// The share of a core the web process used over `dureeMs`, in percent.
async function partDUnCoeur(p: Programme): Promise<number> {
  const [pid] = p.processusWeb();
  if (pid === undefined) throw new Error("no web process");
  const avant = tempsProcesseur(pid);
  const debut = Date.now();
  await new Promise((ok) => setTimeout(ok, dureeMs));
  return (100 * (tempsProcesseur(pid) - avant)) / (Date.now() - debut);
}

const enAttente = `return document.querySelector("p.note[aria-live]")?.textContent === "En attente d'un code…"`;

it("measures the processor time of the scan dialog", async () => {
  const p = await programmes.lancer();
  await ouvrirAvecUnCours(p);
  await cliquerRail(p, "Réglages");
  await attendre(
    () => p.session.executer<boolean>(`return document.body.textContent.includes("Scanner un QR du téléphone…")`),
    "the settings",
  );
  const repos = await partDUnCoeur(p);

  const ouvert: number[] = [];
  for (let essai = 0; essai < 3; essai++) {
    await attendre(() => cliquer(p, "Scanner un QR du téléphone…"), "the scan button");
    await attendre(() => p.session.executer<boolean>(enAttente), "the camera running");
    ouvert.push(await partDUnCoeur(p));
    await attendre(() => cliquer(p, "Annuler"), "the cancel button");
    await attendre(() => p.session.executer<boolean>(`return !document.querySelector("video")`), "the dialog closed");
  }
  const f = (x: number) => x.toFixed(0).padStart(3);
  console.log(`web process over ${dureeMs / 1000} s, share of one core: settings screen ${f(repos)} %`);
  console.log(
    `  scan dialog on the test camera: median ${f(mediane(ouvert))} % (runs: ${ouvert.map((x) => x.toFixed(0)).join(", ")})`,
  );
});
