// @vitest-environment jsdom
import { existsSync, readFileSync, truncateSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { join } from "node:path";
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import { remplacerHorloge } from "@velmor/core/horloge";
import { creerPackClasses } from "@velmor/core/creerPackClasses";
import { decoderPack, encoderPack, tailleMaxPack } from "@velmor/core/packs";
import { compter } from "../test/donnees/baseDeTest";
import { dateDuJourUtc } from "../donnees/dateDuJourUtc";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { TransportDeTest } from "../test/stockage/TransportDeTest";
import { utiliserPilote } from "../test/pilote";
import {
  textePackDeClasses,
  textePackInvalide,
  textePackTropGrand,
  textePackTropGrandDecompresse,
} from "./echangeMobile";
import { afficherReglages, bloc, bouton, fichierReglages, lieu } from "../test/reglages/reglagesDeTest";
import type { FichierReglages } from "../test/reglages/reglagesDeTest";
import { packSeance, unCours } from "../test/reglages/packsDeTest";

const pilote = utiliserPilote();
const erreurMobile = () => bloc("Appareil mobile").querySelector(".avis.attn")?.textContent ?? null;
const messageMobile = () => bloc("Appareil mobile").querySelector(".avis.ok")?.textContent ?? null;
const envoiAttendu = (n: number) =>
  `classes.pack enregistré (${n} cours). Envoyez-le au téléphone — câble, mail à vous-même — puis « Recevoir mes classes » dans l'application mobile.`;
let compteur = 0;
const cheminPack = (nom: string) => join(pilote.dossier, `${++compteur}-${nom}`);

beforeEach(async () => {
  reinitialiserEtatApplication();
  remplacerHorloge(() => new Date(2025, 9, 6, 12, 0, 0));
  await pilote.demandesDialogues();
});
afterEach(() => {
  cleanup();
  remplacerHorloge(null);
});

async function ouvrirEcran(fichier: FichierReglages) {
  const utilisateur = afficherReglages(fichier.depots, fichier.maintenance);
  await screen.findByText(/ séances?$/);
  return utilisateur;
}

describe('the "Exporter les classes vers le téléphone" button', () => {
  it("writes the compressed classes pack where the dialog says and counts its courses", async () => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    const chapitres = await fichier.depots.chapitres.listerParCours(coursId);
    const cible = cheminPack("mes-classes.pack");
    const utilisateur = await ouvrirEcran(fichier);

    await pilote.repondreDialogues(cible);
    await utilisateur.click(bouton("Exporter les classes vers le téléphone"));
    await waitFor(() => expect(messageMobile()).toBe(envoiAttendu(1)));
    expect(bloc("Appareil mobile").querySelector(".avis.ok")!.getAttribute("aria-live")).toBe("polite");
    expect(await pilote.demandesDialogues()).toEqual([
      { kind: "save", name: "classes.pack", folder: null, filters: [{ name: "Pack Velmor", extensions: ["pack"] }] },
    ]);
    const octets = new Uint8Array(readFileSync(cible));
    expect([octets[0], octets[1]]).toEqual([0x1f, 0x8b]);
    expect(JSON.stringify(await decoderPack(octets))).toBe(
      JSON.stringify({
        type: "velmor.classes",
        version: 1,
        genereLe: "2025-10-06",
        cours: [
          {
            id: coursId,
            matiere: "Réseaux",
            classeLibelle: "L2 Info",
            etablissementNom: "IUT Nord",
            etudiants: [
              { id: durand, numero: "01", nom: "Durand", prenom: "P-Durand" },
              { id: martin, numero: "02", nom: "Martin", prenom: "P-Martin" },
            ],
            chapitres: chapitres.map((c, i) => ({ id: c.id, titre: ["Couches", "Routage"][i], ordre: i + 1 })),
          },
        ],
      }),
    );
  });

  it("with no current course writes an empty list and counts 0 courses", async () => {
    const fichier = await fichierReglages(pilote);
    const cible = cheminPack("classes.pack");
    const utilisateur = await ouvrirEcran(fichier);
    await pilote.repondreDialogues(cible);
    await utilisateur.click(bouton("Exporter les classes vers le téléphone"));
    await waitFor(() => expect(messageMobile()).toBe(envoiAttendu(0)));
    expect(await decoderPack(new Uint8Array(readFileSync(cible)))).toEqual({
      type: "velmor.classes",
      version: 1,
      genereLe: "2025-10-06",
      cours: [],
    });
  });

  it("keeps the three buttons disabled until the export ends", async () => {
    const fichier = await fichierReglages(pilote);
    const utilisateur = await ouvrirEcran(fichier);
    const boutons = () => Array.from(bloc("Appareil mobile").querySelectorAll("button")).map((b) => b.disabled);
    const transport = TransportDeTest.installer();
    try {
      transport.retenir("plugin:dialog|save");
      await pilote.repondreDialogues(null);
      await utilisateur.click(bouton("Exporter les classes vers le téléphone"));
      await waitFor(() => expect(transport.nombreRetenus()).toBe(1));
      expect(boutons()).toEqual([true, true, true]);
      await transport.relacher();
    } finally {
      transport.retirer();
    }
    await waitFor(() => expect(boutons()).toEqual([false, false, false]));
  });

  it("a cancelled dialog writes nothing and says nothing", async () => {
    const fichier = await fichierReglages(pilote);
    await unCours(fichier.depots);
    const utilisateur = await ouvrirEcran(fichier);
    await pilote.repondreDialogues(null);
    await utilisateur.click(bouton("Exporter les classes vers le téléphone"));
    await waitFor(async () => expect(await pilote.demandesDialogues()).toHaveLength(1));
    await waitFor(() => expect(bouton("Exporter les classes vers le téléphone").disabled).toBe(false));
    expect([messageMobile(), erreurMobile()]).toEqual([null, null]);
  });
});

async function importer(fichier: FichierReglages, octets: Uint8Array | string) {
  const chemin = cheminPack("seance.pack");
  writeFileSync(chemin, octets);
  const utilisateur = await ouvrirEcran(fichier);
  await pilote.repondreDialogues(chemin);
  await utilisateur.click(bouton("Importer une séance (.pack)"));
  return utilisateur;
}

describe('the "Importer une séance (.pack)" button', () => {
  it("takes the session in, refreshes the store and opens it; the same pack again writes nothing", async () => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    const pack = packSeance(coursId, [durand, martin]);
    await importer(fichier, await encoderPack(pack));

    await waitFor(() => expect(lieu()).toBe(`/cours/${coursId}/seances?sel=${pack.packId}`));
    expect(await pilote.demandesDialogues()).toEqual([
      { kind: "open", name: null, folder: null, filters: [{ name: "Pack Velmor", extensions: ["pack"] }] },
    ]);
    expect(useEtatApplication.getState().statistiques.get(coursId)?.brouillons).toBe(1);
    expect(await fichier.depots.seances.obtenir(pack.packId)).toMatchObject({ statut: "brouillon", origine: "mobile" });

    cleanup();
    await importer(fichier, JSON.stringify(pack));
    await waitFor(() =>
      expect(messageMobile()).toBe(`Séance déjà versée le ${formaterDateCourte(dateDuJourUtc())} — aucune écriture.`),
    );
    expect(lieu()).toBe("/reglages");
    expect(await compter(fichier.base, "evenement")).toBe(1);
    expect(await compter(fichier.base, "presence")).toBe(2);
  });

  const nonJson = new TextEncoder().encode("bonjour");
  it.each<[string, (coursId: number, ids: number[]) => Promise<Uint8Array | string>, string | null]>([
    ["a classes pack", () => encoderPack(creerPackClasses([], "2025-10-06")), textePackDeClasses],
    [
      "a version written as text",
      async (c, ids) => JSON.stringify({ ...packSeance(c, ids), version: "1" }),
      textePackInvalide,
    ],
    [
      "a course not in the file",
      async (c, ids) => encoderPack({ ...packSeance(c, ids), coursId: c + 100, matiere: "Chimie" }),
      "Ce pack appartient au cours « Chimie », introuvable sur ce poste. Rien n'a été créé.",
    ],
    [
      "a student not in the file",
      async (c, ids) => JSON.stringify(packSeance(c, [ids[0]!, ids[1]! + 100])),
      "Ce pack de séance est refusé : 1 étudiant(s) du pack introuvable(s) sur ce poste. Rien n'a été écrit.",
    ],
    [
      "90 000 marks for two students",
      async (c, ids) =>
        JSON.stringify({
          ...packSeance(c, ids),
          presences: Array.from({ length: 90_000 }, (_, i) => ({ etudiantId: ids[i % 2], statut: "present" })),
        }),
      "Ce pack de séance est refusé : il compte 90000 présences pour 2 étudiants. Rien n'a été écrit.",
    ],
    [
      "an id holding half a character",
      async (c, ids) => JSON.stringify({ ...packSeance(c, ids), packId: "3f2a9c1e-\ud83d-4e55-9a1c-2d3e4f5a6b7c" }),
      "Ce pack de séance est refusé : son identifiant contient un caractère illisible. Rien n'a été écrit.",
    ],
    ["a text that is not JSON", async () => nonJson, null],
    ["another kind of file", async () => "ceci n'est pas un pack", null],
    ["a compressed pack cut short", async (c, ids) => (await encoderPack(packSeance(c, ids))).slice(0, 40), null],
  ])("%s is refused with its text and nothing is written", async (_cas, octets, texte) => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    await importer(fichier, await octets(coursId, [durand, martin]));

    await waitFor(() => expect(erreurMobile()).not.toBeNull());
    if (texte !== null) expect(erreurMobile()).toBe(texte);
    else {
      // Ours first, then the reader's own words, whatever the engine says.
      const debut = "Ce fichier n'est pas un pack de séance lisible. Détail : ";
      expect(erreurMobile()!.startsWith(debut)).toBe(true);
      const detail = erreurMobile()!.slice(debut.length);
      expect(detail).not.toBe("");
      expect(detail).not.toMatch(/^(Ceci|Ce |Échec)/);
    }
    expect(messageMobile()).toBeNull();
    expect(lieu()).toBe("/reglages");
    for (const table of ["seance", "presence", "evenement", "import_log"])
      expect(await compter(fichier.base, table)).toBe(0);
  });

  it("a pack of an archived course is taken in; the screen stays and says where the session went", async () => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    await fichier.depots.cours.archiver(coursId);
    const pack = packSeance(coursId, [durand, martin]);
    await importer(fichier, await encoderPack(pack));

    await waitFor(() =>
      expect(messageMobile()).toBe(
        "Séance versée dans le cours « Réseaux », qui est archivé : elle y est enregistrée, mais un cours archivé ne s'affiche plus.",
      ),
    );
    expect([erreurMobile(), lieu()]).toEqual([null, "/reglages"]);
    expect(await fichier.depots.seances.obtenir(pack.packId)).toMatchObject({
      coursId,
      statut: "brouillon",
      origine: "mobile",
    });
    expect(
      await Promise.all(["seance", "presence", "evenement", "import_log"].map((t) => compter(fichier.base, t))),
    ).toEqual([1, 2, 1, 1]);
  });

  it("a cancelled dialog reads nothing and says nothing", async () => {
    const fichier = await fichierReglages(pilote);
    const utilisateur = await ouvrirEcran(fichier);
    await pilote.repondreDialogues(null);
    await utilisateur.click(bouton("Importer une séance (.pack)"));
    await waitFor(async () => expect(await pilote.demandesDialogues()).toHaveLength(1));
    await waitFor(() => expect(bouton("Importer une séance (.pack)").disabled).toBe(false));
    expect([messageMobile(), erreurMobile(), lieu()]).toEqual([null, null, "/reglages"]);
    expect(existsSync(join(pilote.dossier, "seance.pack"))).toBe(false);
  });
});

// The pack's JSON with a lesson text of `longueur` characters.
const packAvecContenu = (coursId: number, ids: number[], longueur: number) =>
  JSON.stringify({ ...packSeance(coursId, ids), contenu: "r".repeat(longueur) });

// The length of lesson text that makes the pack's JSON exactly `taille` bytes.
const contenuPourTaille = (coursId: number, ids: number[], taille: number) =>
  taille - new TextEncoder().encode(packAvecContenu(coursId, ids, 0)).byteLength;

function packDeTaille(coursId: number, ids: number[], taille: number): string {
  const texte = packAvecContenu(coursId, ids, contenuPourTaille(coursId, ids, taille));
  expect(new TextEncoder().encode(texte).byteLength).toBe(taille);
  return texte;
}

async function rienEcrit(fichier: FichierReglages) {
  expect(messageMobile()).toBeNull();
  expect(lieu()).toBe("/reglages");
  for (const table of ["seance", "presence", "evenement", "import_log"])
    expect(await compter(fichier.base, table)).toBe(0);
}

describe("an imported pack larger than a pack may be", () => {
  it("a gzip file of 16 KiB that inflates past 8 MiB is refused as too large once inflated", async () => {
    const fichier = await fichierReglages(pilote);
    await unCours(fichier.depots);
    const bombe = gzipSync(Buffer.alloc(16 * 1024 * 1024), { level: 9 });
    expect(bombe.byteLength).toBeLessThan(32 * 1024);
    await importer(fichier, bombe);

    await waitFor(() => expect(erreurMobile()).not.toBeNull());
    expect(erreurMobile()).toBe(textePackTropGrandDecompresse);
    expect(textePackTropGrandDecompresse).toBe(
      "Ce pack dépasse 8 Mo une fois décompressé : ce n'est pas un pack de séance Velmor. Rien n'a été écrit.",
    );
    await rienEcrit(fichier);
  });

  it("a gzip pack of a session padded past 8 MiB is refused the same way", async () => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    await importer(fichier, gzipSync(packDeTaille(coursId, [durand, martin], tailleMaxPack + 1)));
    await waitFor(() => expect(erreurMobile()).toBe(textePackTropGrandDecompresse));
    await rienEcrit(fichier);
  });

  it.each([
    ["one byte over 8 MiB", tailleMaxPack + 1],
    ["of 150 MB", 150 * 1024 * 1024],
  ])("a plain file %s is refused before it is read", async (_cas, taille) => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    const chemin = cheminPack("gros.pack");
    writeFileSync(chemin, packDeTaille(coursId, [durand, martin], Math.min(taille, tailleMaxPack + 1)));
    // Sparse past the pack: the size is what counts.
    truncateSync(chemin, taille);
    const utilisateur = await ouvrirEcran(fichier);
    const transport = TransportDeTest.installer();
    try {
      await pilote.repondreDialogues(chemin);
      await utilisateur.click(bouton("Importer une séance (.pack)"));
      await waitFor(() => expect(erreurMobile()).not.toBeNull());
      expect(erreurMobile()).toBe(textePackTropGrand);
      expect(textePackTropGrand).toBe(
        "Ce pack dépasse 8 Mo : ce n'est pas un pack de séance Velmor. Rien n'a été écrit.",
      );
      expect(transport.commandes).toContain("plugin:fs|stat");
      expect(transport.commandes).not.toContain("plugin:fs|read_file");
    } finally {
      transport.retirer();
    }
    await rienEcrit(fichier);
  });

  it("a plain pack of exactly 8 MiB is taken in whole", async () => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    const pack = packSeance(coursId, [durand, martin]);
    await importer(fichier, packDeTaille(coursId, [durand, martin], tailleMaxPack));

    await waitFor(() => expect(lieu()).toBe(`/cours/${coursId}/seances?sel=${pack.packId}`));
    const seance = await fichier.depots.seances.obtenir(pack.packId);
    expect(seance?.contenu?.length).toBe(contenuPourTaille(coursId, [durand, martin], tailleMaxPack));
  });
});
