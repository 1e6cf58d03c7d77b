import { existsSync, mkdirSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import { dossierNeuf } from "../test/stockage/donneesDeTest";
import { nettoyerTemporaires } from "./nettoyerTemporaires";

const pilote = utiliserPilote();
const uuid = "3f2a9c4e-8b1d-4e6f-a7c2-5d9e0b1f2a3c";

function poser(dossier: string, noms: readonly string[]): void {
  mkdirSync(dossier, { recursive: true });
  for (const nom of noms) writeFileSync(join(dossier, nom), nom);
}

const contenu = (dossier: string) => readdirSync(dossier).sort();

describe("the clean-up at opening", () => {
  it.each([
    ["velmor.db", "velmorXdb"],
    ["cours (2).db", "cours (2)Xdb"],
  ])(
    "removes only the program's own temporary files beside %s, in its copies and in the application folder",
    async (nom, presque) => {
      const dossier = dossierNeuf(pilote);
      const copies = join(dossier, "sauvegardes");
      const application = pilote.dossierApplication;
      const voisin = join(dossier, "autre");
      const aLui = {
        donnees: [
          ".velmor-a1B2c3",
          `.velmor-sonde-${uuid}`,
          `${nom}.${uuid}.tmp`,
          `${nom}.${uuid}.tmp-journal`,
          `${nom}.${uuid}.tmp-wal`,
        ],
        copies: [
          ".velmor-Zz9Yy8",
          `.velmor-sonde-${uuid}`,
          `velmor-2026-12-16-083000.db.${uuid}.tmp`,
          `velmor-2026-12-16-083000.db.${uuid}.tmp-journal`,
        ],
        application: [".velmor-Q1w2E3"],
      };
      const aLUtilisateur = {
        donnees: [
          nom,
          `${nom}.verrou`,
          `${nom}-wal`,
          ".velmor-notes.txt",
          `.velmor-sonde-${uuid}.txt`,
          ".velmor-abcdefg",
          ".velmor-ab-123",
          `${nom}.bak.tmp`,
          `${nom}.1234.tmp`,
          `${nom}.${uuid}.tmp.txt`,
          `${nom}.${uuid.toUpperCase()}.tmp`,
          `${presque}.${uuid}.tmp`,
          `autre.db.${uuid}.tmp`,
          `velmor-2026-12-16-083000.db.${uuid}.tmp`,
        ],
        copies: [
          "velmor-2026-12-16-083000.db",
          "velmor-notes.db",
          "velmor-2026-12-16-083000.db.tmp",
          `velmor-notes.db.${uuid}.tmp`,
          `${nom}.${uuid}.tmp`,
          ".velmor-abc12",
        ],
        application: ["emplacement-velmor.txt", `velmor.db.${uuid}.tmp.bak`, ".velmor-1234567"],
        voisin: [".velmor-a1B2c3", `${nom}.${uuid}.tmp`],
      };
      poser(dossier, [...aLui.donnees, ...aLUtilisateur.donnees]);
      poser(copies, [...aLui.copies, ...aLUtilisateur.copies]);
      poser(application, [...aLui.application, ...aLUtilisateur.application]);
      poser(voisin, aLUtilisateur.voisin);
      // A folder is never removed, whatever its name.
      mkdirSync(join(dossier, ".velmor-D0s5ie"));

      const supprimes = await nettoyerTemporaires(join(dossier, nom));

      expect(supprimes.sort()).toEqual(
        [
          ...aLui.donnees.map((n) => join(dossier, n)),
          ...aLui.copies.map((n) => join(copies, n)),
          ...aLui.application.map((n) => join(application, n)),
        ].sort(),
      );
      expect(contenu(dossier)).toEqual([...aLUtilisateur.donnees, ".velmor-D0s5ie", "autre", "sauvegardes"].sort());
      expect(contenu(copies)).toEqual([...aLUtilisateur.copies].sort());
      expect(contenu(voisin)).toEqual([...aLUtilisateur.voisin].sort());
      for (const n of aLUtilisateur.application) expect(existsSync(join(application, n))).toBe(true);
      for (const n of aLui.application) expect(existsSync(join(application, n))).toBe(false);
    },
  );

  it("goes on without a backup folder or an application folder", async () => {
    const dossier = dossierNeuf(pilote);
    poser(dossier, [".velmor-k9L8m7"]);
    expect(await nettoyerTemporaires(join(dossier, "velmor.db"))).toEqual([join(dossier, ".velmor-k9L8m7")]);
    expect(existsSync(join(dossier, "sauvegardes"))).toBe(false);
  });
});
