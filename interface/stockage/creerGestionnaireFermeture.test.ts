import { copyFileSync, existsSync, readFileSync, readdirSync, renameSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import type { CloseAttempt } from "../hote/hote";
import { creerDepots } from "../donnees/creerDepots";
import { creerGardeSortie } from "../fondation/gardeSortie";
import { utiliserPilote } from "../test/pilote";
import { creerGestionnaireFermeture } from "./creerGestionnaireFermeture";
import { baseDansDossierNeuf, lireFichier, marquer } from "../test/stockage/donneesDeTest";
import { surveillerFichier } from "./surveillerFichier";
import { cleFrequenceSauvegarde, listerSauvegardes, sauvegarder } from "./sauvegardes";
import { TransportDeTest } from "../test/stockage/TransportDeTest";
import { cheminVerrou, prendreVerrou } from "./verrou";

const pilote = utiliserPilote();

function demande(): CloseAttempt {
  let empeche = false;
  return {
    event: "velmor://close-requested",
    id: 1,
    preventDefault: () => {
      empeche = true;
    },
    isPreventDefault: () => empeche,
  };
}

// A data file open with its lock, and a close handler over them and over
// `garde`; `detruite` settles when the handler destroys the window.
async function ouvert(frequence: string | null, lectureEnPanne = false, garde = creerGardeSortie()) {
  const fichier = await baseDansDossierNeuf(pilote);
  const surveillance = surveillerFichier(fichier.base, fichier.chemin);
  const annonces: { message: string | null; lue: () => void }[] = [];
  const depots = creerDepots(fichier.base);
  if (frequence !== null) await depots.reglages.definir(cleFrequenceSauvegarde, frequence);
  const liberer = await prendreVerrou(fichier.chemin);
  let detruire: () => void = () => undefined;
  let detruites = 0;
  const detruite = new Promise<void>((fin) => (detruire = fin));
  const gestionnaire = creerGestionnaireFermeture({
    confirmerSortie: () => garde.confirmerSortie(),
    lireFrequence: () =>
      lectureEnPanne ? Promise.reject("database is closed") : depots.reglages.obtenir(cleFrequenceSauvegarde),
    sauvegarder: () => sauvegarder(fichier.base, fichier.chemin),
    secourir: async () => {
      await surveillance.verifier();
      const secours = surveillance.secours();
      await secours;
      return secours !== null;
    },
    attendreLecture: (message) => new Promise<void>((lue) => annonces.push({ message, lue })),
    liberer: async () => {
      surveillance.arreter();
      await liberer();
    },
    detruire: async () => {
      detruites += 1;
      detruire();
    },
  });
  return { ...fichier, gestionnaire, detruite, detruites: () => detruites, annonces };
}

describe("the close handler", () => {
  it.each([
    { frequence: "fermeture", copies: 1 },
    { frequence: null, copies: 1 },
    { frequence: "jamais", copies: 0 },
    { frequence: "quotidienne", copies: 0 },
  ])("with the setting $frequence leaves $copies copy and no lock", async ({ frequence, copies }) => {
    const { chemin, gestionnaire, detruite } = await ouvert(frequence);
    const premiere = demande();
    await gestionnaire(premiere);
    await detruite;
    expect(premiere.isPreventDefault()).toBe(true);
    expect((await listerSauvegardes(chemin)).length).toBe(copies);
    expect(existsSync(cheminVerrou(chemin))).toBe(false);
  });

  it("releases the lock and destroys the window when the setting cannot be read", async () => {
    const { chemin, gestionnaire, detruite } = await ouvert("fermeture", true);
    await gestionnaire(demande());
    await detruite;
    expect(existsSync(cheminVerrou(chemin))).toBe(false);
    expect((await listerSauvegardes(chemin)).length).toBe(0);
  });

  it("says why the closing copy failed and destroys the window once that was read", async () => {
    const { dossier, chemin, gestionnaire, detruite, detruites, annonces } = await ouvert("fermeture");
    // A file where the backups folder should be: no copy can be written
    // there, whoever runs the test.
    writeFileSync(join(dossier, "sauvegardes"), "");
    const fermeture = gestionnaire(demande());
    await expect.poll(() => annonces.length).toBe(1);
    expect(annonces[0]!.message).toContain(" Détail : ");
    expect([detruites(), existsSync(cheminVerrou(chemin))]).toEqual([0, true]);
    annonces[0]!.lue();
    await fermeture;
    await detruite;
    expect(existsSync(cheminVerrou(chemin))).toBe(false);
  });

  it("makes the rescue copy instead of the closing copy when the file was replaced, and waits until that was read", async () => {
    const { dossier, chemin, base, gestionnaire, detruite, detruites, annonces } = await ouvert("fermeture");
    await marquer(base, "à garder");
    const autre = join(dossier, "autre.db");
    copyFileSync(chemin, autre);
    renameSync(autre, chemin);
    const octets = readFileSync(chemin);
    const fermeture = gestionnaire(demande());
    await expect.poll(() => annonces.length).toBe(1);
    expect([annonces[0]!.message, detruites()]).toEqual([null, 0]);
    annonces[0]!.lue();
    await fermeture;
    await detruite;
    const noms = readdirSync(join(dossier, "sauvegardes"));
    const secours = noms.filter((n) => n.startsWith("secours-velmor-"));
    expect(secours).toHaveLength(1);
    expect((await lireFichier(join(dossier, "sauvegardes", secours[0]!))).marque).toBe("à garder");
    expect(noms.filter((n) => n.startsWith("velmor-"))).toEqual([]);
    expect(readFileSync(chemin)).toEqual(octets);
  });

  it("leaves a second request to its default while the copy runs", async () => {
    const { chemin, gestionnaire, detruite } = await ouvert("fermeture");
    const transport = TransportDeTest.installer();
    transport.retenir("plugin:sql|execute");
    const travail = gestionnaire(demande());
    await expect.poll(() => transport.nombreRetenus()).toBe(1);
    const seconde = demande();
    await gestionnaire(seconde);
    expect(seconde.isPreventDefault()).toBe(false);
    await transport.relacher();
    transport.retirer();
    await travail;
    await detruite;
    expect(existsSync(cheminVerrou(chemin))).toBe(false);
  });

  describe("with edits not saved", () => {
    const texte = "Les modifications de cette séance ne sont pas enregistrées : elles seront perdues.";
    const avecSaisie = () => {
      const garde = creerGardeSortie();
      garde.signaler({}, texte);
      return garde;
    };

    it("asks first; staying keeps the window, the lock and makes no copy; a later request asks again", async () => {
      const garde = avecSaisie();
      const { chemin, gestionnaire, detruite, detruites } = await ouvert("fermeture", false, garde);
      const premiere = demande();
      const attendue = gestionnaire(premiere);
      expect([premiere.isPreventDefault(), garde.question()]).toEqual([true, texte]);
      garde.repondre(false);
      await attendue;
      expect(garde.question()).toBeNull();
      expect(detruites()).toBe(0);
      expect(existsSync(cheminVerrou(chemin))).toBe(true);
      expect(await listerSauvegardes(chemin)).toEqual([]);

      const seconde = demande();
      const fermeture = gestionnaire(seconde);
      expect([seconde.isPreventDefault(), garde.question()]).toEqual([true, texte]);
      garde.repondre(true);
      await fermeture;
      await detruite;
      expect((await listerSauvegardes(chemin)).length).toBe(1);
      expect(existsSync(cheminVerrou(chemin))).toBe(false);
    });

    it("keeps the window and the question when a request comes while it is asked", async () => {
      const garde = avecSaisie();
      const { chemin, gestionnaire, detruite, detruites } = await ouvert("jamais", false, garde);
      const posee = gestionnaire(demande());
      const pendant = demande();
      await gestionnaire(pendant);
      expect([pendant.isPreventDefault(), garde.question(), detruites()]).toEqual([true, texte, 0]);
      garde.repondre(true);
      await posee;
      await detruite;
      expect(detruites()).toBe(1);
      expect(existsSync(cheminVerrou(chemin))).toBe(false);
    });
  });
});
