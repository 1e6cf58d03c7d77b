import { copyFileSync, existsSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { afterEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import { utiliserPilote } from "../test/pilote";
import { baseDansDossierNeuf, lireFichier, marqueOuverte, marquer } from "../test/stockage/donneesDeTest";
import type { FichierDeTest } from "../test/stockage/donneesDeTest";
import { restaurer, texteCopieIllisible, texteCopieRefusee, texteRedemarrer } from "./restaurer";
import { basesEtrangeres } from "../test/stockage/fichiersEtrangers";
import { listerSauvegardes, sauvegarder } from "./sauvegardes";
import type { Sauvegarde } from "./sauvegardes";
import { textePanne, TransportDeTest } from "../test/stockage/TransportDeTest";

const pilote = utiliserPilote();

let seconde = 0;
function horlogeQuiAvance(): void {
  seconde = 0;
  remplacerHorloge(() => new Date(Date.UTC(2025, 9, 6, 8, 0, seconde)));
}

afterEach(() => remplacerHorloge(null));

// Ten copies marked "copie-0" (oldest) to "copie-9", then the open file
// marked "actuel".
async function dixCopies(): Promise<FichierDeTest & { copies: Sauvegarde[] }> {
  horlogeQuiAvance();
  const fichier = await baseDansDossierNeuf(pilote);
  for (let i = 0; i < 10; i += 1) {
    await marquer(fichier.base, `copie-${i}`);
    await sauvegarder(fichier.base, fichier.chemin);
    seconde += 1;
  }
  await marquer(fichier.base, "actuel");
  return { ...fichier, copies: await listerSauvegardes(fichier.chemin) };
}

// The same with one real copy and nine duplicates of it under later names:
// the chosen copy, the oldest, is the one the rotation reaches.
async function dixCopiesVite(): Promise<FichierDeTest & { choisie: Sauvegarde }> {
  horlogeQuiAvance();
  const fichier = await baseDansDossierNeuf(pilote);
  await marquer(fichier.base, "copie-0");
  const premiere = await sauvegarder(fichier.base, fichier.chemin);
  for (let i = 1; i < 10; i += 1) copyFileSync(premiere, premiere.replace("080000", `08000${i}`));
  seconde = 10;
  await marquer(fichier.base, "actuel");
  const copies = await listerSauvegardes(fichier.chemin);
  return { ...fichier, choisie: copies[9]! };
}

function restesBesideDataFile(fichier: FichierDeTest): string[] {
  return readdirSync(fichier.dossier).filter((n) => n !== "velmor.db" && n !== "sauvegardes");
}

describe("restoring a copy", () => {
  it.each(Array.from({ length: 10 }, (_, i) => i))("puts copy-%i in place, the oldest included", async (rang) => {
    const fichier = await dixCopies();
    const choisie = fichier.copies.find((c) => c.nom.endsWith(`-0800${String(rang).padStart(2, "0")}.db`));
    expect(choisie).toBeDefined();
    await restaurer(fichier.base, fichier.chemin, choisie!);

    expect(existsSync(`${fichier.chemin}-wal`)).toBe(false);
    expect(existsSync(`${fichier.chemin}-shm`)).toBe(false);
    expect(await lireFichier(fichier.chemin)).toEqual({ marque: `copie-${rang}`, controle: "ok" });
    // The safety copy holds the replaced state and is the newest.
    const apres = await listerSauvegardes(fichier.chemin);
    expect(apres.length).toBe(10);
    expect((await lireFichier(apres[0]!.chemin)).marque).toBe("actuel");
    expect(restesBesideDataFile(fichier)).toEqual([]);
  });

  it("checks the copy in the database service: no file's bytes come into the page", async () => {
    const fichier = await dixCopiesVite();
    const transport = TransportDeTest.installer();
    await restaurer(fichier.base, fichier.chemin, fichier.choisie);
    transport.retirer();
    expect(transport.commandes.filter((c) => c === "plugin:fs|read_file")).toEqual([]);
    expect(await lireFichier(fichier.chemin)).toEqual({ marque: "copie-0", controle: "ok" });
  });

  it("leaves the database closed: the page reloads next", async () => {
    const fichier = await dixCopies();
    await restaurer(fichier.base, fichier.chemin, fichier.copies[3]!);
    await expect(marqueOuverte(fichier.base)).rejects.toBeTruthy();
  });

  it.each([
    ["text", (_vrai: Buffer) => Buffer.from("ce n'est pas une base")],
    ["empty", (_vrai: Buffer) => Buffer.alloc(0)],
    ["cut short", (vrai: Buffer) => vrai.subarray(0, Math.floor(vrai.length / 2))],
    [
      "damaged in the middle",
      (vrai: Buffer) => Buffer.concat([vrai.subarray(0, 4096), Buffer.alloc(vrai.length - 4096, 0x5a)]),
    ],
  ])("refuses a copy that is %s, changing nothing", async (_cas, abimer) => {
    const fichier = await dixCopies();
    const visee = fichier.copies[0]!;
    writeFileSync(visee.chemin, abimer(readFileSync(visee.chemin)));
    await expect(restaurer(fichier.base, fichier.chemin, visee)).rejects.toThrow(texteCopieIllisible);
    expect(await marqueOuverte(fichier.base)).toBe("actuel");
    expect((await listerSauvegardes(fichier.chemin)).map((c) => c.nom)).toEqual(fichier.copies.map((c) => c.nom));
    expect(restesBesideDataFile(fichier).filter((n) => !n.endsWith("-wal") && !n.endsWith("-shm"))).toEqual([]);
  });

  it.each(basesEtrangeres.map((f) => [f.cas, f] as const))(
    "refuses a copy that is %s before the data file is touched",
    async (_cas, etranger) => {
      const fichier = await dixCopies();
      const visee = fichier.copies[0]!;
      rmSync(visee.chemin);
      await etranger.ecrire(visee.chemin);
      const octets = readFileSync(fichier.chemin);
      await expect(restaurer(fichier.base, fichier.chemin, visee)).rejects.toThrow(
        `${texteCopieRefusee} ${etranger.debut}`,
      );
      expect(await marqueOuverte(fichier.base)).toBe("actuel");
      expect(readFileSync(fichier.chemin)).toEqual(octets);
      expect((await listerSauvegardes(fichier.chemin)).map((c) => c.nom)).toEqual(fichier.copies.map((c) => c.nom));
    },
  );

  it("loses nothing when any single step fails", async () => {
    // A first run tells how many host calls a restore makes.
    const essai = await dixCopiesVite();
    const compteur = TransportDeTest.installer();
    await restaurer(essai.base, essai.chemin, essai.choisie);
    compteur.retirer();
    const appels = compteur.commandes.length;
    expect(appels).toBeGreaterThan(8);

    for (let rang = 0; rang < appels; rang += 1) {
      const fichier = await dixCopiesVite();
      const choisie = fichier.choisie;
      const transport = TransportDeTest.installer();
      transport.echouerAu(rang);
      const issue = await restaurer(fichier.base, fichier.chemin, choisie).then(
        () => "réussi",
        () => "échoué",
      );
      await transport.relacher();
      transport.retirer();
      await fichier.base.fermer().catch(() => undefined);

      const etat = await lireFichier(fichier.chemin);
      expect(etat.controle, `failure at call ${rang} (${transport.commandes[rang]})`).toBe("ok");
      expect(["actuel", "copie-0"], `failure at call ${rang}`).toContain(etat.marque);
      if (issue === "réussi") expect(etat.marque).toBe("copie-0");
      if (etat.marque !== "actuel") {
        const marques = await Promise.all(
          (await listerSauvegardes(fichier.chemin)).map(async (c) => (await lireFichier(c.chemin)).marque),
        );
        expect(marques, `failure at call ${rang}`).toContain("actuel");
      }
    }
    // One whole restore per host call: a loaded machine takes minutes.
  }, 300_000);

  it("after the data file was closed, a failure tells the teacher to restart; before, it does not", async () => {
    const essai = await dixCopiesVite();
    const compteur = TransportDeTest.installer();
    await restaurer(essai.base, essai.chemin, essai.choisie);
    compteur.retirer();
    const fermeture = compteur.commandes.lastIndexOf("plugin:sql|close");
    const copieFinale = compteur.commandes.lastIndexOf("plugin:fs|copy_file");
    expect(fermeture).toBeGreaterThan(0);
    expect(copieFinale).toBeGreaterThan(fermeture);

    for (const [rang, attendu] of [
      [fermeture - 1, textePanne],
      [copieFinale, `${texteRedemarrer} Détail : ${textePanne}`],
    ] as const) {
      const fichier = await dixCopiesVite();
      const transport = TransportDeTest.installer();
      transport.echouerAu(rang);
      const echec = await restaurer(fichier.base, fichier.chemin, fichier.choisie).then(
        () => null,
        (e: unknown) => (e instanceof Error ? e.message : String(e)),
      );
      await transport.relacher();
      transport.retirer();
      await fichier.base.fermer().catch(() => undefined);
      expect(echec, `failure at ${transport.commandes[rang]}`).toBe(attendu);
      expect((await lireFichier(fichier.chemin)).marque).toBe("actuel");
    }
  }, 60000);
});
