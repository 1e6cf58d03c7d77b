import { mkdirSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import { definirTransport, transportCourant } from "../hote/transport";
import { utiliserPilote } from "../test/pilote";
import { baseDansDossierNeuf, lireFichier, marquer } from "../test/stockage/donneesDeTest";
import { TransportDeTest } from "../test/stockage/TransportDeTest";
import {
  dossierDesSauvegardes,
  listerSauvegardes,
  nomDeCopie,
  sauvegardeQuotidienne,
  sauvegarder,
} from "./sauvegardes";

const pilote = utiliserPilote();

afterEach(() => remplacerHorloge(null));

const a = (iso: string) => () => new Date(iso);

// Hand-made copies: names only matter to the listing and the rotation.
function poserCopies(dossier: string, noms: readonly string[]): void {
  const copies = join(dossier, "sauvegardes");
  mkdirSync(copies, { recursive: true });
  for (const nom of noms) writeFileSync(join(copies, nom), nom);
}

const dixCopies = Array.from({ length: 10 }, (_, i) => `velmor-2025-01-${String(i + 1).padStart(2, "0")}-120000.db`);

describe("naming and listing the copies", () => {
  it.each([
    ["2025-10-06T08:09:07.999Z", "velmor-2025-10-06-080907.db"],
    ["2025-12-31T23:59:59.000Z", "velmor-2025-12-31-235959.db"],
    ["2026-01-01T00:00:00.000Z", "velmor-2026-01-01-000000.db"],
  ])("names a copy made at %s in UTC", (instant, nom) => {
    expect(nomDeCopie(new Date(instant))).toBe(nom);
  });

  it("creates the folder beside the data file", async () => {
    const { dossier, chemin } = await baseDansDossierNeuf(pilote);
    expect(await dossierDesSauvegardes(chemin)).toBe(join(dossier, "sauvegardes"));
    expect(readdirSync(dossier)).toContain("sauvegardes");
  });

  it("lists only files named like copies, newest first, with their sizes", async () => {
    const { dossier, chemin } = await baseDansDossierNeuf(pilote);
    poserCopies(dossier, [
      "velmor-2025-01-02-120000.db",
      "velmor-notes.db",
      "velmor-2025-01-10-080000.db",
      "autre.db",
      "velmor-2025-01-03.db.tmp",
      "velmor.txt",
    ]);
    mkdirSync(join(dossier, "sauvegardes", "velmor-dossier.db"));
    const copies = await listerSauvegardes(chemin);
    expect(copies.map((c) => c.nom)).toEqual([
      "velmor-notes.db",
      "velmor-2025-01-10-080000.db",
      "velmor-2025-01-02-120000.db",
    ]);
    expect(copies[0]).toMatchObject({ chemin: join(dossier, "sauvegardes", "velmor-notes.db"), taille: 15 });
    expect(copies[0]?.modifie).toBeInstanceOf(Date);
  });
});

describe("making a copy", () => {
  it("writes a readable copy under its UTC name and nothing else", async () => {
    const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
    await marquer(base, "lundi");
    remplacerHorloge(a("2025-10-06T08:09:07.500Z"));
    const copie = await sauvegarder(base, chemin);
    expect(copie).toBe(join(dossier, "sauvegardes", "velmor-2025-10-06-080907.db"));
    expect(readdirSync(join(dossier, "sauvegardes"))).toEqual(["velmor-2025-10-06-080907.db"]);
    expect(await lireFichier(copie)).toEqual({ marque: "lundi", controle: "ok" });
  });

  it("works in a folder whose name holds quotes, ? and %", async () => {
    const { chemin, base } = await baseDansDossierNeuf(pilote, "l'année ?%41.db");
    const copie = await sauvegarder(base, chemin);
    expect((await lireFichier(copie)).controle).toBe("ok");
  });

  it("keeps only the later of two copies made in the same second", async () => {
    const { chemin, base } = await baseDansDossierNeuf(pilote);
    remplacerHorloge(a("2025-10-06T08:09:07.100Z"));
    await marquer(base, "avant");
    await sauvegarder(base, chemin);
    remplacerHorloge(a("2025-10-06T08:09:07.900Z"));
    await marquer(base, "après");
    const copie = await sauvegarder(base, chemin);
    expect((await listerSauvegardes(chemin)).map((c) => c.nom)).toEqual(["velmor-2025-10-06-080907.db"]);
    expect((await lireFichier(copie)).marque).toBe("après");
  });

  it.each([
    {
      cas: "ten dated copies: the lowest goes",
      present: dixCopies,
      instant: "2025-10-06T08:00:00.000Z",
      restent: ["velmor-2025-10-06-080000.db", ...dixCopies.slice(1).reverse()],
    },
    {
      cas: "a hand-placed copy counts among the ten",
      present: [...dixCopies, "velmor-notes.db"],
      instant: "2025-10-06T08:00:00.000Z",
      restent: ["velmor-notes.db", "velmor-2025-10-06-080000.db", ...dixCopies.slice(2).reverse()],
    },
    {
      cas: "a clock set back keeps the new copy",
      present: dixCopies.map((n) => n.replace("2025", "2030")),
      instant: "2024-03-01T10:00:00.000Z",
      restent: [
        ...dixCopies
          .slice(1)
          .map((n) => n.replace("2025", "2030"))
          .reverse(),
        "velmor-2024-03-01-100000.db",
      ],
    },
  ])("rotates to ten with $cas", async ({ present, instant, restent }) => {
    const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
    poserCopies(dossier, present);
    remplacerHorloge(a(instant));
    const copie = await sauvegarder(base, chemin);
    const noms = (await listerSauvegardes(chemin)).map((c) => c.nom);
    expect(noms).toEqual(restent);
    expect(noms).toContain(copie.slice(copie.lastIndexOf("/") + 1));
  });

  it("never leaves a partial copy under a copy's name, whichever call fails", async () => {
    const essai = await baseDansDossierNeuf(pilote);
    const compteur = TransportDeTest.installer();
    await sauvegarder(essai.base, essai.chemin);
    compteur.retirer();
    for (let rang = 0; rang < compteur.commandes.length; rang += 1) {
      const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
      poserCopies(dossier, []);
      await marquer(base, "ancienne");
      const ancienne = await sauvegarder(base, chemin);
      remplacerHorloge(a("2030-01-01T00:00:00.000Z"));
      const transport = TransportDeTest.installer();
      transport.echouerAu(rang);
      await sauvegarder(base, chemin).catch(() => undefined);
      await transport.relacher();
      transport.retirer();
      remplacerHorloge(null);
      for (const copie of await listerSauvegardes(chemin)) {
        expect((await lireFichier(copie.chemin)).controle, `failure at call ${rang}`).toBe("ok");
      }
      expect((await lireFichier(ancienne)).marque).toBe("ancienne");
      // Only a failed clean-up of the temporary file may leave it behind.
      const restes = readdirSync(join(dossier, "sauvegardes")).filter((n) => !n.endsWith(".db"));
      if (restes.length > 0) expect(transport.commandes[rang], `failure at call ${rang}`).toBe("plugin:fs|remove");
    }
  }, 60000);

  it("leaves neither the cut-short copy nor its journal when the disk is full", async () => {
    const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
    poserCopies(dossier, ["velmor-2025-01-01-120000.db"]);
    const reel = transportCourant();
    const plein = "error returned from database: (code: 13) database or disk is full";
    // What SQLite leaves when the disk fills during VACUUM INTO: a partial
    // target and its journal.
    definirTransport({
      libelleFenetre: reel.libelleFenetre,
      envoyer(commande, args, options) {
        if (commande === "plugin:sql|execute" && !(args instanceof Uint8Array) && args.query === "VACUUM INTO ?") {
          const [cible] = args.values as string[];
          writeFileSync(cible!, "SQLite format 3\u0000 coupé");
          writeFileSync(`${cible!}-journal`, "journal");
          return Promise.reject(plein);
        }
        return reel.envoyer(commande, args, options);
      },
      enregistrerRappel: (f) => reel.enregistrerRappel(f),
      retirerRappel: (id) => reel.retirerRappel(id),
    });
    try {
      await expect(sauvegarder(base, chemin)).rejects.toBe(plein);
    } finally {
      definirTransport(reel);
    }
    expect(readdirSync(join(dossier, "sauvegardes"))).toEqual(["velmor-2025-01-01-120000.db"]);
  });

  it("fails without rotating when the copy cannot be written", async () => {
    const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
    poserCopies(dossier, dixCopies);
    await base.fermer();
    await expect(sauvegarder(base, chemin)).rejects.toBeTruthy();
    expect((await listerSauvegardes(chemin)).length).toBe(10);
  });
});

describe("the daily copy", () => {
  it.each(["Europe/Paris", "Pacific/Kiritimati", "Etc/GMT+12"])("follows the UTC day under %s", async (zone) => {
    const avant = process.env.TZ;
    process.env.TZ = zone;
    try {
      const { chemin, base } = await baseDansDossierNeuf(pilote);
      const noms = async () => (await listerSauvegardes(chemin)).map((c) => c.nom);
      remplacerHorloge(a("2025-10-06T23:59:00.000Z"));
      await sauvegardeQuotidienne(base, chemin);
      expect(await noms()).toEqual(["velmor-2025-10-06-235900.db"]);
      remplacerHorloge(a("2025-10-07T00:01:00.000Z"));
      await sauvegardeQuotidienne(base, chemin);
      remplacerHorloge(a("2025-10-07T22:00:00.000Z"));
      await sauvegardeQuotidienne(base, chemin);
      expect(await noms()).toEqual(["velmor-2025-10-07-000100.db", "velmor-2025-10-06-235900.db"]);
    } finally {
      process.env.TZ = avant;
    }
  });

  it("counts a copy of the day whatever made it", async () => {
    const { dossier, chemin, base } = await baseDansDossierNeuf(pilote);
    poserCopies(dossier, ["velmor-2025-10-06-000001.db"]);
    remplacerHorloge(a("2025-10-06T18:00:00.000Z"));
    await sauvegardeQuotidienne(base, chemin);
    expect((await listerSauvegardes(chemin)).length).toBe(1);
  });
});
