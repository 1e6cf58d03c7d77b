import { existsSync, linkSync, mkdirSync, readFileSync, symlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import { deplacer, texteCibleOuverte, texteCibleVerrouillee } from "./deplacer";
import { baseDansDossierNeuf, dossierNeuf, lireFichier, marqueOuverte, marquer } from "../test/stockage/donneesDeTest";
import { cheminCourant, fichierEmplacement, memoriserEmplacement } from "./emplacement";
import { cheminVerrou, prendreVerrou } from "./verrou";

const pilote = utiliserPilote();
const pointeur = join(pilote.dossierApplication, fichierEmplacement);
const rienALiberer = async () => undefined;

describe("moving the data file", () => {
  it.each(["velmor.db", "a?b%41 c.db", "l'année %2F.db"])(
    'writes the file to a new folder as "%s" and names it in the pointer',
    async (nom) => {
      const { base, chemin } = await baseDansDossierNeuf(pilote);
      await marquer(base, "à déplacer");
      const cible = join(dossierNeuf(pilote, "ailleurs ?%20"), nom);
      await deplacer(base, cible, chemin, rienALiberer);

      expect(readFileSync(pointeur, "utf8")).toBe(cible);
      expect(await lireFichier(cible)).toEqual({ marque: "à déplacer", controle: "ok" });
      // The old file stays, and its connections are closed before the reload.
      expect(existsSync(chemin)).toBe(true);
      await expect(marqueOuverte(base)).rejects.toBeTruthy();
    },
  );

  it("gives back the old file's lock once the new file is written and named, and keeps it when the move fails", async () => {
    const { base, chemin } = await baseDansDossierNeuf(pilote);
    const liberer = await prendreVerrou(chemin);
    await expect(deplacer(base, join(pilote.dossier, "absent", "velmor.db"), chemin, liberer)).rejects.toBeTruthy();
    expect(existsSync(cheminVerrou(chemin))).toBe(true);

    const cible = join(dossierNeuf(pilote), "velmor.db");
    await deplacer(base, cible, chemin, liberer);
    expect(readFileSync(pointeur, "utf8")).toBe(cible);
    expect(existsSync(cheminVerrou(chemin))).toBe(false);
  });

  it("replaces an existing file and drops the log and journal left beside it", async () => {
    const { base, chemin } = await baseDansDossierNeuf(pilote);
    await marquer(base, "neuf");
    const dossier = dossierNeuf(pilote);
    const cible = join(dossier, "velmor.db");
    writeFileSync(cible, "ancien");
    writeFileSync(`${cible}-wal`, "journal périmé");
    writeFileSync(`${cible}-journal`, "journal périmé");
    await deplacer(base, cible, chemin, rienALiberer);
    expect(existsSync(`${cible}-wal`)).toBe(false);
    expect(existsSync(`${cible}-journal`)).toBe(false);
    expect(await lireFichier(cible)).toEqual({ marque: "neuf", controle: "ok" });
  });

  const memeFichierPar: [string, (chemin: string, dossier: string) => string][] = [
    ["the same text", (chemin) => chemin],
    ["a path with a dot folder", (chemin, dossier) => join(dossier, ".") + "/./velmor.db"],
    [
      "a linked folder",
      (_chemin, dossier) => {
        const lien = `${dossier}-lien`;
        symlinkSync(dossier, lien);
        return join(lien, "velmor.db");
      },
    ],
    [
      "a linked file",
      (chemin, dossier) => {
        symlinkSync(chemin, join(dossier, "lien.db"));
        return join(dossier, "lien.db");
      },
    ],
    [
      "a hard link",
      (chemin, dossier) => {
        linkSync(chemin, join(dossier, "dur.db"));
        return join(dossier, "dur.db");
      },
    ],
  ];

  it.each(memeFichierPar)("refuses the open file itself, reached through %s", async (_cas, viser) => {
    await memoriserEmplacement("/avant/velmor.db");
    const { base, chemin, dossier } = await baseDansDossierNeuf(pilote);
    await marquer(base, "ouvert");
    await expect(deplacer(base, viser(chemin, dossier), chemin, rienALiberer)).rejects.toThrow(texteCibleOuverte);
    expect(await marqueOuverte(base)).toBe("ouvert");
    expect(await cheminCourant()).toBe("/avant/velmor.db");
  });

  it("refuses a file that another instance holds with a live lock", async () => {
    await memoriserEmplacement("/avant/velmor.db");
    const { base, chemin } = await baseDansDossierNeuf(pilote);
    const cible = join(dossierNeuf(pilote), "velmor.db");
    writeFileSync(cible, "celui de l'autre poste");
    const maintenant = new Date().toISOString();
    writeFileSync(
      cheminVerrou(cible),
      JSON.stringify({ ouvertA: maintenant, battement: maintenant, jeton: "0b9c1e9a-8d7f-4e6a-9b5c-4d3e2f1a0b9c" }),
    );
    await expect(deplacer(base, cible, chemin, rienALiberer)).rejects.toThrow(texteCibleVerrouillee);
    expect(readFileSync(cible, "utf8")).toBe("celui de l'autre poste");
    expect(await cheminCourant()).toBe("/avant/velmor.db");
    expect(await marqueOuverte(base)).toBeNull();
  });

  it("keeps the pointer and the open file when the copy cannot be written", async () => {
    await memoriserEmplacement("/avant/velmor.db");
    const { base, chemin } = await baseDansDossierNeuf(pilote);
    await expect(
      deplacer(base, join(pilote.dossier, "absent", "velmor.db"), chemin, rienALiberer),
    ).rejects.toBeTruthy();
    expect(await cheminCourant()).toBe("/avant/velmor.db");
    expect(await marqueOuverte(base)).toBeNull();
  });

  it("accepts a different file of the same folder", async () => {
    const { base, chemin, dossier } = await baseDansDossierNeuf(pilote);
    mkdirSync(join(dossier, "copie"), { recursive: true });
    await deplacer(base, join(dossier, "copie.db"), chemin, rienALiberer);
    expect((await lireFichier(join(dossier, "copie.db"))).controle).toBe("ok");
  });
});
