// One call per test file gives its tests the host's real services through
// the test driver: a fresh temporary HOME (with its XDG folders) for the
// file, the driver installed as the page-side host module's transport before
// the first test and stopped after the last.
//
//   const pilote = utiliserPilote();
//   it("…", async () => { await writeText(`${pilote.dossier}/a.txt`, "x"); … });
//
// The driver binary: $VELMOR_PILOTE, or build/src/pilote/velmor_pilote of
// this repository.

import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll } from "vitest";

import { definirTransport } from "../hote/transport";
import { TransportPilote, type ReponseDialogue } from "../hote/transportPilote";

const racineDepot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

export function cheminPilote(): string {
  return process.env.VELMOR_PILOTE ?? join(racineDepot, "build/src/pilote/velmor_pilote");
}

export interface PiloteDeTest {
  // The temporary HOME of this test file, removed after its tests.
  readonly dossier: string;
  // The application data folder as the host resolves it (not created).
  readonly dossierApplication: string;
  transport(): TransportPilote;
  repondreDialogues(...reponses: ReponseDialogue[]): Promise<void>;
  demandesDialogues(): Promise<Record<string, unknown>[]>;
}

export function utiliserPilote(): PiloteDeTest {
  const dossier = mkdtempSync(join(tmpdir(), "velmor-test-"));
  const donnees = join(dossier, ".local/share");
  const configuration = join(dossier, ".config");
  mkdirSync(donnees, { recursive: true });
  mkdirSync(configuration, { recursive: true });
  let courant: TransportPilote | null = null;

  const transport = (): TransportPilote => {
    if (!courant) throw new Error("the test driver is not started (call utiliserPilote() at the top of the test file)");
    return courant;
  };

  beforeAll(async () => {
    courant = await TransportPilote.demarrer({
      binaire: cheminPilote(),
      env: { ...process.env, HOME: dossier, XDG_DATA_HOME: donnees, XDG_CONFIG_HOME: configuration },
    });
    definirTransport(courant);
  });

  afterAll(async () => {
    definirTransport(null);
    await courant?.arreter();
    courant = null;
    rmSync(dossier, { recursive: true, force: true });
  });

  return {
    dossier,
    dossierApplication: join(donnees, "app.velmor.desktop"),
    transport,
    repondreDialogues: (...reponses) => transport().repondreDialogues(...reponses),
    demandesDialogues: () => transport().demandesDialogues(),
  };
}
