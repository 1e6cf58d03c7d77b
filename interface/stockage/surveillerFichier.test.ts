import { existsSync, readFileSync, readdirSync, renameSync, rmSync } from "node:fs";
import { join } from "node:path";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import { ouvrirBase } from "../donnees/BaseDonnees";
import { reinitialiserEtatFichierDonnees, useEtatFichierDonnees } from "../fondation/etatFichierDonnees";
import { utiliserPilote } from "../test/pilote";
import { MinuterieDeTest } from "../test/stockage/MinuterieDeTest";
import { baseDansDossierNeuf, lireFichier, marquer } from "../test/stockage/donneesDeTest";
import { remplacerMinuterie } from "./minuterie";
import { nomDeSecours, surveillerFichier, texteAttenteDepassee } from "./surveillerFichier";
import { TransportDeTest } from "../test/stockage/TransportDeTest";
import { periodeBattement, prendreVerrou } from "./verrou";
import type { Battement } from "./verrou";

const pilote = utiliserPilote();
const instant = new Date(Date.UTC(2026, 11, 17, 9, 5, 7));
let minuterie: MinuterieDeTest;

beforeEach(() => {
  remplacerHorloge(() => instant);
  minuterie = new MinuterieDeTest();
  remplacerMinuterie(minuterie);
  reinitialiserEtatFichierDonnees();
});

afterEach(() => {
  remplacerHorloge(null);
  remplacerMinuterie(null);
  reinitialiserEtatFichierDonnees();
});

// Another copy of the file, as a synchronisation service would bring it:
// written elsewhere, then renamed over the open one.
async function autreCopie(dossier: string, marque: string): Promise<string> {
  const chemin = join(dossier, "arrivee.db");
  const base = await ouvrirBase(chemin);
  await marquer(base, marque);
  await base.execute("PRAGMA wal_checkpoint(TRUNCATE)");
  await base.fermer();
  rmSync(`${chemin}-wal`, { force: true });
  rmSync(`${chemin}-shm`, { force: true });
  return chemin;
}

const changements = [
  {
    cas: "replaced by another copy",
    cause: "replaced",
    changer: async (chemin: string, dossier: string) => renameSync(await autreCopie(dossier, "arrivée"), chemin),
  },
  { cas: "deleted", cause: "deleted", changer: (chemin: string) => rmSync(chemin) },
  {
    cas: "moved away",
    cause: "deleted",
    changer: (chemin: string, dossier: string) => renameSync(chemin, join(dossier, "ailleurs.db")),
  },
] as const;

describe("watching the open data file", () => {
  it.each(changements)(
    "refuses the next write once it was $cas, and saves what the program held in the backups folder",
    async ({ cause, changer }) => {
      const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
      const surveillance = surveillerFichier(base, chemin);
      await marquer(base, "avant");
      await changer(chemin, dossier);
      const apres = existsSync(chemin) ? readFileSync(chemin) : null;

      await expect(marquer(base, "après")).rejects.toThrow("(code: 1032)");
      await expect.poll(() => useEtatFichierDonnees.getState().changement?.copie ?? null).not.toBeNull();
      const { changement } = useEtatFichierDonnees.getState();
      const copie = join(dossier, "sauvegardes", nomDeSecours(instant));
      expect(changement).toEqual({ cause, copie, echecCopie: null });
      expect(await lireFichier(copie)).toEqual({ marque: "avant", controle: "ok" });
      // Nothing reached the file that took the place of the open one.
      expect(existsSync(chemin) ? readFileSync(chemin) : null).toEqual(apres);
      expect(
        readdirSync(dossier).filter((n) => n.endsWith("-wal") && readFileSync(join(dossier, n)).length > 0),
      ).toEqual([]);
      surveillance.arreter();
    },
  );

  it.each([
    { cas: "got no answer in time", texte: texteAttenteDepassee, cause: "unverified" },
    {
      cas: "failed on the device",
      texte: "error communicating with database: Input/output error (os error 5)",
      cause: "unreachable",
    },
  ])("tells a refused write whose check $cas as such", async ({ texte, cause }) => {
    const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
    const surveillance = surveillerFichier(base, chemin);
    await marquer(base, "avant");
    renameSync(await autreCopie(dossier, "arrivée"), chemin);
    const transport = TransportDeTest.installer();
    transport.refuser("plugin:sql|status", texte);
    await expect(marquer(base, "après")).rejects.toThrow("(code: 1032)");
    await expect.poll(() => useEtatFichierDonnees.getState().changement?.copie ?? null).not.toBeNull();
    expect(useEtatFichierDonnees.getState().changement?.cause).toBe(cause);
    transport.retirer();
    surveillance.arreter();
  });

  it("sees the change with the heartbeat, before any write", async () => {
    const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
    const battement: Battement = { verifierFichier: null };
    const liberer = await prendreVerrou(chemin, battement);
    battement.verifierFichier = surveillerFichier(base, chemin).verifierEnFond;
    await marquer(base, "avant");
    renameSync(await autreCopie(dossier, "arrivée"), chemin);
    expect(useEtatFichierDonnees.getState().changement).toBeNull();
    minuterie.tic(periodeBattement);
    await expect.poll(() => useEtatFichierDonnees.getState().changement?.copie ?? null).not.toBeNull();
    expect(useEtatFichierDonnees.getState().changement?.cause).toBe("replaced");
    expect(await lireFichier(chemin)).toEqual({ marque: "arrivée", controle: "ok" });
    await liberer();
  });

  it("leaves a file that did not change alone", async () => {
    const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
    const surveillance = surveillerFichier(base, chemin);
    expect((await surveillance.verifier()).moved).toBe(false);
    surveillance.verifierEnFond();
    await marquer(base, "encore");
    expect(useEtatFichierDonnees.getState().changement).toBeNull();
    expect(surveillance.secours()).toBeNull();
    expect(existsSync(join(dossier, "sauvegardes"))).toBe(false);
  });
});
