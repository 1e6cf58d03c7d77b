// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { encoderPack } from "@velmor/core/packs";
import { compter } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import { FournisseurMaintenance } from "../fondation/ContexteMaintenance";
import { RoutesApplication } from "../composition/routes";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { CameraDeTest } from "../test/mobile/CameraDeTest";
import { pixelsQR } from "../test/mobile/imagesQRDeTest";
import { remplacerPlateformeScan } from "../mobile/plateformeScan";
import { utiliserPilote } from "../test/pilote";
import { packSeance, unCours } from "../test/reglages/packsDeTest";
import { afficherReglages, bloc, bouton, fichierReglages, lieu } from "../test/reglages/reglagesDeTest";
import { Routeur } from "../fondation/Routeur";

const pilote = utiliserPilote();
const dialogue = () => screen.queryByRole("dialog", { name: "Scanner un QR du téléphone" });

beforeEach(() => reinitialiserEtatApplication());
afterEach(() => {
  cleanup();
  remplacerPlateformeScan(null);
});

// The pack's bytes cut in `total` chunk texts, as the phone shows them.
function fragments(id: string, octets: Uint8Array, total: number): string[] {
  const pas = Math.ceil(octets.length / total);
  return Array.from({ length: total }, (_, i) => {
    const donnees = Buffer.from(octets.subarray(i * pas, (i + 1) * pas)).toString("base64");
    return `VQR1|${id}|${i + 1}|${total}|${donnees}`;
  });
}

async function scannerOuvert(depots: Depots, maintenance: Parameters<typeof afficherReglages>[1]) {
  const camera = new CameraDeTest();
  remplacerPlateformeScan(camera);
  const utilisateur = afficherReglages(depots, maintenance);
  await screen.findByText(/ séances?$/);
  await utilisateur.click(bouton("Scanner un QR du téléphone…"));
  camera.accorderAcces();
  await screen.findByText("En attente d'un code…");
  return { camera, utilisateur };
}

describe('the "Scanner un QR du téléphone…" button', () => {
  it("a pack completed by its codes closes the scanner and is taken in like a file", async () => {
    const { depots, maintenance, base } = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(depots);
    const pack = packSeance(coursId, [durand, martin]);
    const { camera } = await scannerOuvert(depots, maintenance);

    const [premier, second] = fragments("p7", await encoderPack(pack), 2);
    camera.montrer(pixelsQR(second!));
    await screen.findByText("1/2 codes lu — présentez le suivant.");
    camera.montrer(pixelsQR(premier!));

    await waitFor(() => expect(lieu()).toBe(`/cours/${coursId}/seances?sel=${pack.packId}`));
    expect(dialogue()).toBeNull();
    expect(camera.pistesArretees).toBe(true);
    expect(useEtatApplication.getState().statistiques.get(coursId)?.brouillons).toBe(1);
    expect(await compter(base, "import_log")).toBe(1);
  });

  it("a classes pack by QR shows the same refusal as from a file", async () => {
    const { depots, maintenance } = await fichierReglages(pilote);
    const { camera } = await scannerOuvert(depots, maintenance);
    const texte = JSON.stringify({ type: "velmor.classes", version: 1, genereLe: "2025-10-06", cours: [] });
    camera.montrer(pixelsQR(fragments("c1", new TextEncoder().encode(texte), 1)[0]!));

    await waitFor(() =>
      expect(bloc("Appareil mobile").querySelector(".avis.attn")?.textContent).toBe(
        "Ceci est un pack de classes (bureau → téléphone). C'est l'application mobile qui doit le recevoir.",
      ),
    );
    expect(dialogue()).toBeNull();
    expect(lieu()).toBe("/reglages");
  });

  it('"Annuler" closes the scanner, stops the camera and takes nothing in', async () => {
    const { depots, maintenance, base } = await fichierReglages(pilote);
    const { camera, utilisateur } = await scannerOuvert(depots, maintenance);
    await utilisateur.click(bouton("Annuler"));
    expect(dialogue()).toBeNull();
    expect(camera.pistesArretees).toBe(true);
    expect(bloc("Appareil mobile").querySelector(".avis")).toBeNull();
    expect(await compter(base, "seance")).toBe(0);
  });
});

describe("the route table", () => {
  it("shows the screen at /reglages", async () => {
    const { depots, maintenance } = await fichierReglages(pilote);
    render(
      <FournisseurDepots depots={depots}>
        <FournisseurMaintenance service={maintenance}>
          <Routeur initialEntries={["/reglages"]}>
            <RoutesApplication />
          </Routeur>
        </FournisseurMaintenance>
      </FournisseurDepots>,
    );
    expect((await screen.findByRole("heading", { level: 1 })).textContent).toBe("Réglages et sauvegarde");
    await screen.findByText(/ séances?$/);
  });
});
