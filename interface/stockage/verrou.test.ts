import { existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import { identiteInstance } from "../hote/hote";
import type { IdentiteInstance } from "../hote/commandes";
import { utiliserPilote } from "../test/pilote";
import { processusTermine } from "../test/stockage/processusTermine";
import { jetonInstance } from "./jetonInstance";
import { remplacerMinuterie } from "./minuterie";
import { MinuterieDeTest } from "../test/stockage/MinuterieDeTest";
import { TransportDeTest } from "../test/stockage/TransportDeTest";
import { cheminVerrou, lireVerrouEtranger, prendreVerrou } from "./verrou";
import type { Battement } from "./verrou";

const pilote = utiliserPilote();
const donnees = join(pilote.dossier, "velmor.db");
const verrou = cheminVerrou(donnees);
const etranger = "6f1c2b9e-4d3a-4b8f-9c7e-2a1b3c4d5e6f";
const instant = Date.UTC(2025, 9, 6, 8, 30, 0, 0);
const iso = (ms: number) => new Date(ms).toISOString();

let minuterie: MinuterieDeTest;
// The driver's computer and process: the host of these tests.
let ici: IdentiteInstance;
let termine: string;
// This computer as a clone of it, or a later boot, names itself.
const autreDemarrage = "9e0d7f31-5a8c-4b2e-b6d4-03c1e2f4a5b7";
const posteAvec = (partie: 0 | 1 | 2, valeur: string) =>
  ici.poste
    .split("/")
    .map((p, i) => (i === partie ? valeur : p))
    .join("/");

beforeAll(async () => {
  ici = await identiteInstance();
  termine = await processusTermine();
});

beforeEach(() => {
  remplacerHorloge(() => new Date(instant));
  minuterie = new MinuterieDeTest();
  remplacerMinuterie(minuterie);
  rmSync(verrou, { force: true });
});

afterEach(() => {
  remplacerHorloge(null);
  remplacerMinuterie(null);
});

function ecrireVerrou(contenu: unknown): void {
  writeFileSync(verrou, typeof contenu === "string" ? contenu : JSON.stringify(contenu));
}

describe("reading another instance's lock", () => {
  it("gives nothing without a lock file", async () => {
    expect(await lireVerrouEtranger(donnees)).toBeNull();
  });

  it("names the lock file after the data file", () => {
    expect(cheminVerrou("/media/cle/velmor.db")).toBe("/media/cle/velmor.db.verrou");
  });

  it.each([
    { cas: "89 999 ms old", battement: iso(instant - 89999) as unknown, vivant: true },
    { cas: "90 000 ms old", battement: iso(instant - 90000), vivant: false },
    { cas: "two hours old", battement: iso(instant - 7200000), vivant: false },
    { cas: "one hour in the future", battement: iso(instant + 3600000), vivant: true },
    { cas: "a bare number as text", battement: "12345", vivant: false },
    { cas: "on a day that does not exist", battement: "2025-02-30T08:00:00.000Z", vivant: false },
    { cas: "without milliseconds", battement: "2025-10-06T08:29:30Z", vivant: false },
    { cas: "with an offset instead of Z", battement: "2025-10-06T08:29:30.000+00:00", vivant: false },
    { cas: "given as a number", battement: instant, vivant: false },
  ])("with a heartbeat $cas: alive is $vivant", async ({ battement, vivant }) => {
    ecrireVerrou({ ouvertA: iso(instant - 3600000), battement, jeton: etranger });
    const lu = await lireVerrouEtranger(donnees);
    expect(lu !== null).toBe(vivant);
    if (lu) expect(lu).toEqual({ ouvertA: iso(instant - 3600000), battement, jeton: etranger });
  });

  it.each([
    ["not JSON", "{ouvertA"],
    ["a JSON list", "[]"],
    ["JSON null", "null"],
    ["a JSON number", "42"],
    ["an object without heartbeat", JSON.stringify({ ouvertA: iso(instant), jeton: etranger })],
    ["empty", ""],
  ])("treats a lock file that is %s as no lock", async (_cas, contenu) => {
    ecrireVerrou(contenu);
    expect(await lireVerrouEtranger(donnees)).toBeNull();
  });

  it("ignores this instance's own lock, however fresh", async () => {
    ecrireVerrou({ ouvertA: iso(instant), battement: iso(instant), jeton: jetonInstance() });
    expect(await lireVerrouEtranger(donnees)).toBeNull();
  });

  // Values are read when the case runs: the driver's identity is known only
  // once it has started.
  it.each([
    {
      cas: "of this computer whose process has ended, fresh",
      membres: () => ({ poste: ici.poste, processus: termine }),
      age: 1000,
      vivant: false,
    },
    {
      cas: "of this computer whose pid now names a later process",
      membres: () => ({ poste: ici.poste, processus: `${ici.processus.split(":")[0]}:1` }),
      age: 1000,
      vivant: false,
    },
    {
      cas: "of this computer whose process runs (a second program on the file)",
      membres: () => ({ poste: ici.poste, processus: ici.processus }),
      age: 1000,
      vivant: true,
    },
    {
      cas: "of this computer whose process runs, but stale",
      membres: () => ({ poste: ici.poste, processus: ici.processus }),
      age: 90000,
      vivant: false,
    },
    {
      cas: "of this machine id but another boot (a cloned computer), its pid ended here, fresh",
      membres: () => ({ poste: posteAvec(1, autreDemarrage), processus: termine }),
      age: 1000,
      vivant: true,
    },
    {
      cas: "of this machine id and boot id but another host name, its pid ended here, fresh",
      membres: () => ({ poste: posteAvec(2, "salle-b13"), processus: termine }),
      age: 1000,
      vivant: true,
    },
    {
      cas: "of this machine id but another boot, stale",
      membres: () => ({ poste: posteAvec(1, autreDemarrage), processus: ici.processus }),
      age: 90000,
      vivant: false,
    },
    {
      cas: "of the older form naming this machine id alone, its pid ended here, fresh",
      membres: () => ({ poste: ici.poste.split("/")[0]!, processus: termine }),
      age: 89999,
      vivant: true,
    },
    {
      cas: "of the older form naming this machine id alone, its pid running here, stale",
      membres: () => ({ poste: ici.poste.split("/")[0]!, processus: ici.processus }),
      age: 90000,
      vivant: false,
    },
    {
      cas: "of another computer, its process unknown here",
      membres: () => ({ poste: "autre-poste", processus: termine }),
      age: 89999,
      vivant: true,
    },
    {
      cas: "of another computer, stale",
      membres: () => ({ poste: "autre-poste", processus: termine }),
      age: 90000,
      vivant: false,
    },
    { cas: "without computer nor process, fresh", membres: () => ({}), age: 89999, vivant: true },
    { cas: "without computer nor process, stale", membres: () => ({}), age: 90000, vivant: false },
    { cas: "naming this computer only", membres: () => ({ poste: ici.poste }), age: 1000, vivant: true },
    {
      cas: "with an empty computer",
      membres: () => ({ poste: "", processus: termine }),
      age: 1000,
      vivant: true,
    },
  ])("a lock $cas: alive is $vivant", async ({ membres, age, vivant }) => {
    const ecrit = {
      ouvertA: iso(instant - 3600000),
      battement: iso(instant - age),
      jeton: etranger,
      ...membres(),
    };
    ecrireVerrou(ecrit);
    const lu = await lireVerrouEtranger(donnees);
    expect(lu !== null).toBe(vivant);
    if (lu) expect(lu).toEqual(Object.fromEntries(Object.entries(ecrit).filter(([, v]) => v !== "")));
  });

  it.each([
    ["this computer's identity", "plugin:instance|current"],
    ["whether the process runs", "plugin:instance|alive"],
  ])("keeps the heartbeat's word when the host cannot tell %s", async (_cas, commande) => {
    ecrireVerrou({
      ouvertA: iso(instant),
      battement: iso(instant - 1000),
      jeton: etranger,
      poste: ici.poste,
      processus: termine,
    });
    const transport = TransportDeTest.installer();
    const rang = ["plugin:fs|exists", "plugin:fs|read_text_file", "plugin:instance|current", "plugin:instance|alive"];
    transport.echouerAu(rang.indexOf(commande));
    const lu = await lireVerrouEtranger(donnees);
    transport.retirer();
    expect(transport.commandes).toEqual(rang.slice(0, rang.indexOf(commande) + 1));
    expect(lu?.processus).toBe(termine);
  });

  it("still reports a live lock whose opening time is not a time", async () => {
    ecrireVerrou({ ouvertA: "hier", battement: iso(instant - 1000), jeton: etranger });
    expect(await lireVerrouEtranger(donnees)).toEqual({
      ouvertA: "hier",
      battement: iso(instant - 1000),
      jeton: etranger,
    });
    ecrireVerrou({ battement: iso(instant - 1000), jeton: etranger });
    expect((await lireVerrouEtranger(donnees))?.ouvertA).toBe("");
  });
});

describe("taking the lock", () => {
  it("writes the compact lock at once, then a fresh heartbeat at each tick", async () => {
    const liberer = await prendreVerrou(donnees);
    const signature = `"poste":${JSON.stringify(ici.poste)},"processus":"${ici.processus}"`;
    const premier = `{"ouvertA":"${iso(instant)}","battement":"${iso(instant)}","jeton":"${jetonInstance()}",${signature}}`;
    expect(readFileSync(verrou, "utf8")).toBe(premier);
    expect(minuterie.actives()).toEqual([20000]);

    for (const decalage of [20000, 40000]) {
      remplacerHorloge(() => new Date(instant + decalage));
      const transport = TransportDeTest.installer();
      minuterie.tic(20000);
      await transport.calme();
      transport.retirer();
      const lu = JSON.parse(readFileSync(verrou, "utf8")) as Record<string, string>;
      expect(Object.keys(lu)).toEqual(["ouvertA", "battement", "jeton", "poste", "processus"]);
      expect(lu).toEqual({
        ouvertA: iso(instant),
        battement: iso(instant + decalage),
        jeton: jetonInstance(),
        poste: ici.poste,
        processus: ici.processus,
      });
    }

    await liberer();
    expect(existsSync(verrou)).toBe(false);
    expect(minuterie.actives()).toEqual([]);
  });

  it("replaces another instance's lock when the opening is forced", async () => {
    ecrireVerrou({ ouvertA: iso(instant), battement: iso(instant), jeton: etranger });
    const liberer = await prendreVerrou(donnees);
    expect(JSON.parse(readFileSync(verrou, "utf8")).jeton).toBe(jetonInstance());
    await liberer();
  });

  it("waits for a heartbeat still on its way before deleting the file", async () => {
    const liberer = await prendreVerrou(donnees);
    const transport = TransportDeTest.installer();
    transport.retenir("plugin:fs|write_text_file");
    minuterie.tic(20000);
    // The lock is read before the heartbeat is written.
    await expect.poll(() => transport.nombreRetenus()).toBe(1);
    const liberation = liberer();
    // Whatever the release did meanwhile, the held write lands first, and
    // every call sent is then answered.
    await transport.relacher();
    await liberation;
    await transport.relacher();
    transport.retirer();
    expect(existsSync(verrou)).toBe(false);
  });

  it("releases without error a lock someone else deleted", async () => {
    const liberer = await prendreVerrou(donnees);
    rmSync(verrou);
    await expect(liberer()).resolves.toBeUndefined();
    await expect(liberer()).resolves.toBeUndefined();
  });

  it("leaves in place the lock of another instance that took the path since", async () => {
    const liberer = await prendreVerrou(donnees);
    ecrireVerrou({ ouvertA: iso(instant), battement: iso(instant), jeton: etranger });
    await liberer();
    expect(JSON.parse(readFileSync(verrou, "utf8")).jeton).toBe(etranger);
  });

  it("fails with the host's text when the first write cannot be made", async () => {
    await expect(prendreVerrou(join(pilote.dossier, "absent/velmor.db"))).rejects.toMatch(
      /^failed to open file at path: /,
    );
    expect(minuterie.actives()).toEqual([]);
  });

  it("writes no heartbeat while held back, and still runs what beats with it", async () => {
    let change = false;
    let verifications = 0;
    const liberer = await prendreVerrou(donnees, {
      verifierFichier: () => (verifications += 1),
      fichierChange: () => change,
    });
    change = true;
    rmSync(verrou);
    const transport = TransportDeTest.installer();
    minuterie.tic(20000);
    await transport.relacher();
    transport.retirer();
    expect(transport.commandes).not.toContain("plugin:fs|write_text_file");
    expect(existsSync(verrou)).toBe(false);
    expect(verifications).toBe(1);
    await liberer();
  });

  it("keeps beating silently when a heartbeat write fails", async () => {
    const liberer = await prendreVerrou(donnees);
    const transport = TransportDeTest.installer();
    transport.echouerAu(1);
    minuterie.tic(20000);
    await transport.calme();
    transport.retirer();
    expect(transport.commandes).toEqual(["plugin:fs|read_text_file", "plugin:fs|write_text_file"]);
    expect(minuterie.actives()).toEqual([20000]);
    await liberer();
  });

  it("writes the heartbeat again in place of a lock file someone deleted", async () => {
    const liberer = await prendreVerrou(donnees);
    rmSync(verrou);
    remplacerHorloge(() => new Date(instant + 20000));
    const transport = TransportDeTest.installer();
    minuterie.tic(20000);
    await transport.calme();
    transport.retirer();
    expect(JSON.parse(readFileSync(verrou, "utf8"))).toMatchObject({
      jeton: jetonInstance(),
      battement: iso(instant + 20000),
    });
    await liberer();
  });

  it("stops writing and tells it once when the heartbeat finds another instance's token", async () => {
    let prises = 0;
    let verifications = 0;
    const liberer = await prendreVerrou(donnees, {
      verifierFichier: () => (verifications += 1),
      verrouPris: () => (prises += 1),
    });
    const autre = JSON.stringify({
      ouvertA: iso(instant + 5000),
      battement: iso(instant + 5000),
      jeton: etranger,
      poste: posteAvec(1, autreDemarrage),
      processus: ici.processus,
    });
    ecrireVerrou(autre);
    remplacerHorloge(() => new Date(instant + 20000));
    minuterie.tic(20000);
    await expect.poll(() => prises).toBe(1);

    const transport = TransportDeTest.installer();
    minuterie.tic(20000);
    minuterie.tic(20000);
    await transport.calme();
    transport.retirer();
    expect(transport.commandes).toEqual([]);
    expect(readFileSync(verrou, "utf8")).toBe(autre);
    expect(prises).toBe(1);
    expect(verifications).toBe(3);
    expect(minuterie.actives()).toEqual([20000]);

    await liberer();
    expect(readFileSync(verrou, "utf8")).toBe(autre);
  });

  it("tells a listener set after the finding at the next heartbeat", async () => {
    const battement: Battement = { verifierFichier: null };
    const liberer = await prendreVerrou(donnees, battement);
    ecrireVerrou({ ouvertA: iso(instant), battement: iso(instant), jeton: etranger });
    const transport = TransportDeTest.installer();
    minuterie.tic(20000);
    await transport.calme();
    transport.retirer();
    let prises = 0;
    battement.verrouPris = () => (prises += 1);
    minuterie.tic(20000);
    expect(prises).toBe(1);
    minuterie.tic(20000);
    expect(prises).toBe(1);
    expect(JSON.parse(readFileSync(verrou, "utf8")).jeton).toBe(etranger);
    await liberer();
  });
});
