// The harness for the data file's real faults: the program run as a user
// that file modes bind, and a USB stick that is pulled out under it.
import { statSync } from "node:fs";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { brancherPourCeTest, placerSurLaCle, pointsDeMontage } from "./cleUsb";
import { creerLeFichier } from "./donneesDeTest";
import { attendre, utiliserProgrammes } from "./programme";
import type { Programme } from "./programme";

const programmes = utiliserProgrammes();
// "nobody"
const personne = 65534;
const dossiersCles: string[] = [];

const accueil = (p: Programme) =>
  attendre(() => p.session.executer<boolean>("return !!document.querySelector('header.barre')"), "the home screen");

function erreurDeStat(chemin: string): string | undefined {
  try {
    statSync(chemin);
    return undefined;
  } catch (e) {
    return (e as NodeJS.ErrnoException).code;
  }
}

afterAll(() => {
  // Every test's stick is gone, failed tests' too.
  expect(pointsDeMontage().filter((m) => dossiersCles.some((d) => m.startsWith(d)))).toEqual([]);
});

describe("the window tests' harness", () => {
  it("runs the program as another user: its first run's data file is that user's, and it closes in order", async () => {
    const p = await programmes.lancer(undefined, { utilisateur: personne });
    await creerLeFichier(p);
    expect(statSync(join(p.dossiers.application, "velmor.db")).uid).toBe(personne);
    expect(p.statut()).toBeNull();
    await p.demanderFermeture();
    expect(await p.attendreFin()).toBe(0);
  });

  it("keeps the program answering once the stick holding its data file is pulled out", async () => {
    const cle = await brancherPourCeTest(personne, dossiersCles);

    // A data file made by a first run, then moved onto the stick.
    const p = await programmes.lancer(undefined, { utilisateur: personne });
    await creerLeFichier(p);
    await p.demanderFermeture();
    expect(await p.attendreFin()).toBe(0);
    const surLaCle = placerSurLaCle(p.dossiers, cle, personne);
    expect(statSync(surLaCle).uid).toBe(personne);

    await p.relancer();
    await accueil(p);
    expect(
      await p.session.executer<string>("return document.querySelector('header.barre div.fin.num')?.title ?? ''"),
    ).toBe(surLaCle);

    await cle.debrancher();
    expect(erreurDeStat(surLaCle)).toBe("ENOTCONN");
    expect(await p.session.executer<number>("return 6 * 7")).toBe(42);
    expect(p.statut()).toBeNull();
  });
});
