import { gunzipSync, gzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import {
  PackTropVolumineux,
  decoderPack,
  encoderPack,
  estPackClasses,
  estPackSeance,
  tailleMaxPack,
  versionPack,
} from "./packs";
import type { PackClasses, PackSeance } from "./packs";
import { FluxTropVolumineux } from "./traverserFlux";

const octetsDe = (texte: string) => new TextEncoder().encode(texte);

function packSeance(): PackSeance {
  return {
    type: "velmor.seance",
    version: 1,
    packId: "3f2b8c1e-7a4d-4e55-9b0a-2c6d8e1f4a90",
    coursId: 12,
    matiere: "Réseaux",
    date: "2025-10-06",
    heureDebut: "08:00",
    heureFin: "10:00",
    chapitreId: null,
    methode: "TD",
    contenu: "Adressage IPv4",
    travailDonne: "",
    presences: [
      { etudiantId: 31, statut: "present" },
      { etudiantId: 32, statut: "retard" },
      { etudiantId: 33, statut: "justifie" },
      { etudiantId: 34, statut: "absent" },
    ],
    evenements: [{ etudiantId: 31, valeur: 0.5, motif: "Participation" }],
  };
}

const packClasses: PackClasses = {
  type: "velmor.classes",
  version: versionPack,
  genereLe: "2025-10-06",
  cours: [
    {
      id: 12,
      matiere: "Réseaux",
      classeLibelle: "BTS 1",
      etablissementNom: "Lycée Nord",
      etudiants: [],
      chapitres: [],
    },
  ],
};

describe("versionPack", () => {
  it("is 1", () => {
    expect(versionPack).toBe(1);
  });
});

// The step at which decoderPack refused `octets` as too large, or what it gave instead.
const etapeRefusee = (octets: Uint8Array) =>
  decoderPack(octets).then(
    (valeur) => ({ valeur }),
    (e: unknown) => (e instanceof PackTropVolumineux ? e.etape : e),
  );

describe("encoderPack and decoderPack", () => {
  it("writes compact gzip-compressed JSON", async () => {
    const octets = await encoderPack(packClasses);
    expect([octets[0], octets[1]]).toEqual([0x1f, 0x8b]);
    expect(gunzipSync(octets).toString("utf8")).toBe(
      '{"type":"velmor.classes","version":1,"genereLe":"2025-10-06","cours":[{"id":12,"matiere":"Réseaux",' +
        '"classeLibelle":"BTS 1","etablissementNom":"Lycée Nord","etudiants":[],"chapitres":[]}]}',
    );
  });

  it("reads back what it writes", async () => {
    expect(await decoderPack(await encoderPack(packSeance()))).toEqual(packSeance());
  });

  it.each([
    ["plain JSON", octetsDe(JSON.stringify(packSeance()))],
    ["spaced JSON", octetsDe(JSON.stringify(packSeance(), null, 2))],
    ["plain JSON with a byte-order mark", octetsDe("\uFEFF" + JSON.stringify(packSeance()))],
    ["gzip from another writer", new Uint8Array(gzipSync(JSON.stringify(packSeance())))],
    ["gzip of JSON with a byte-order mark", new Uint8Array(gzipSync("\uFEFF" + JSON.stringify(packSeance())))],
  ])("decodes %s", async (_cas, octets) => {
    expect(await decoderPack(octets)).toEqual(packSeance());
  });

  it("replaces invalid UTF-8 instead of failing", async () => {
    const octets = new Uint8Array([...octetsDe('{"motif":"a'), 0xff, 0xc3, ...octetsDe('b"}')]);
    expect(await decoderPack(octets)).toEqual({ motif: "a\uFFFD\uFFFDb" });
  });

  it.each([
    ["text that is not JSON", octetsDe("bonjour")],
    ["empty bytes", new Uint8Array(0)],
    ["a gzip pack cut short", new Uint8Array(gzipSync(JSON.stringify(packSeance()))).slice(0, 30)],
  ])("fails on %s with the JSON reader's error", async (_cas, octets) => {
    const erreur: unknown = await decoderPack(octets).then(
      () => null,
      (e: unknown) => e,
    );
    expect(erreur).toBeInstanceOf(SyntaxError);
    expect(erreur).not.toBeInstanceOf(FluxTropVolumineux);
    expect((erreur as SyntaxError).message).not.toBe("");
  });

  it("stops inflating past the size cap", async () => {
    const enTete = '{"a":"';
    const fin = '"}';
    const json = (taille: number) => enTete + "x".repeat(taille - enTete.length - fin.length) + fin;
    const aLaLimite = new Uint8Array(gzipSync(json(tailleMaxPack)));
    const auDela = new Uint8Array(gzipSync(json(tailleMaxPack + 1)));
    // Both are small files; only the second inflates past the cap.
    expect(auDela.byteLength).toBeLessThan(64 * 1024);
    expect(((await decoderPack(aLaLimite)) as { a: string }).a).toHaveLength(tailleMaxPack - 8);
    expect(await etapeRefusee(auDela)).toBe("decompresse");
  });

  it("refuses a gzip stream of zeros that inflates far past the cap as inflated", async () => {
    const bombe = new Uint8Array(gzipSync(new Uint8Array(64 * 1024 * 1024), { level: 9 }));
    expect(bombe.byteLength).toBeLessThan(128 * 1024);
    expect(await etapeRefusee(bombe)).toBe("decompresse");
  });

  it("refuses bytes over the cap unread, and takes plain JSON of exactly the cap", async () => {
    const json = (taille: number) => octetsDe('{"a":"' + "x".repeat(taille - 8) + '"}');
    expect(((await decoderPack(json(tailleMaxPack))) as { a: string }).a).toHaveLength(tailleMaxPack - 8);
    expect(await etapeRefusee(json(tailleMaxPack + 1))).toBe("recu");
    // Gzip that would inflate to little is refused on its own size too.
    const gros = new Uint8Array(tailleMaxPack + 1);
    gros.set(gzipSync("{}"));
    expect(await etapeRefusee(gros)).toBe("recu");
  });
});

describe("estPackSeance", () => {
  type Modif = (p: Record<string, unknown>) => void;
  const avec = (modif: Modif): unknown => {
    const p = packSeance() as unknown as Record<string, unknown>;
    modif(p);
    return p;
  };

  it.each<[string, Modif]>([
    ["a full pack", () => {}],
    ["empty presences and events", (p) => ((p["presences"] = []), (p["evenements"] = []))],
    ["a packId of exactly 8 characters", (p) => (p["packId"] = "12345678")],
    ["a packId of 4 emoji (8 UTF-16 units)", (p) => (p["packId"] = "\u{1F600}\u{1F600}\u{1F600}\u{1F600}")],
    ["any version number", (p) => (p["version"] = 99)],
    [
      "untested fields missing",
      (p) => ["matiere", "chapitreId", "methode", "contenu", "travailDonne"].forEach((k) => delete p[k]),
    ],
    ["any text as date and times", (p) => ((p["date"] = "demain"), (p["heureDebut"] = ""), (p["heureFin"] = "8h"))],
    ["events of any shape", (p) => (p["evenements"] = [null, 3, "x", { etudiantId: "31" }])],
  ])("recognises %s", (_cas, modif) => {
    expect(estPackSeance(avec(modif))).toBe(true);
  });

  it.each<[string, Modif]>([
    ["another type", (p) => (p["type"] = "velmor.classes")],
    ["a type in capitals", (p) => (p["type"] = "VELMOR.SEANCE")],
    ["version as text", (p) => (p["version"] = "1")],
    ["version missing", (p) => delete p["version"]],
    ["a packId of 7 characters", (p) => (p["packId"] = "1234567")],
    ["a packId that is a number", (p) => (p["packId"] = 123456789)],
    ["coursId as text", (p) => (p["coursId"] = "12")],
    ["date missing", (p) => delete p["date"]],
    ["date as a number", (p) => (p["date"] = 20251006)],
    ["heureDebut null", (p) => (p["heureDebut"] = null)],
    ["heureFin missing", (p) => delete p["heureFin"]],
    ["presences not a list", (p) => (p["presences"] = { 0: { etudiantId: 1, statut: "present" } })],
    ["a status with a capital", (p) => (p["presences"] = [{ etudiantId: 31, statut: "Present" }])],
    ["an unknown status", (p) => (p["presences"] = [{ etudiantId: 31, statut: "malade" }])],
    ["a null presence", (p) => (p["presences"] = [{ etudiantId: 31, statut: "present" }, null])],
    ["a presence as a list", (p) => (p["presences"] = [[31, "present"]])],
    ["etudiantId as text", (p) => (p["presences"] = [{ etudiantId: "31", statut: "present" }])],
    ["a status missing", (p) => (p["presences"] = [{ etudiantId: 31 }])],
    ["evenements missing", (p) => delete p["evenements"]],
    ["evenements not a list", (p) => (p["evenements"] = {})],
  ])("refuses %s", (_cas, modif) => {
    expect(estPackSeance(avec(modif))).toBe(false);
  });

  it.each([null, undefined, 0, "velmor.seance", true, [], [packSeance()]])("refuses %j", (valeur) => {
    expect(estPackSeance(valeur)).toBe(false);
  });

  it("refuses a classes pack, and never throws", () => {
    expect(estPackSeance(packClasses)).toBe(false);
    const piege = new Proxy(
      {},
      {
        get() {
          throw new Error("lecture interdite");
        },
      },
    );
    expect(estPackSeance(piege)).toBe(false);
    expect(estPackClasses(piege)).toBe(false);
  });
});

describe("estPackClasses", () => {
  type Modif = (p: Record<string, unknown>) => void;
  const avec = (modif: Modif): unknown => {
    const p = structuredClone(packClasses) as unknown as Record<string, unknown>;
    modif(p);
    return p;
  };
  const coursAvec =
    (c: unknown): Modif =>
    (p) =>
      (p["cours"] = [c]);

  it.each<[string, Modif, boolean]>([
    ["a full pack", () => {}, true],
    ["no current course", (p) => (p["cours"] = []), true],
    ["a course with only the tested fields", coursAvec({ id: 1, matiere: "", etudiants: [] }), true],
    ["genereLe missing", (p) => delete p["genereLe"], true],
    ["another type", (p) => (p["type"] = "velmor.seance"), false],
    ["version as text", (p) => (p["version"] = "1"), false],
    ["cours not a list", (p) => (p["cours"] = {}), false],
    ["a null course", coursAvec(null), false],
    ["a course id as text", coursAvec({ id: "1", matiere: "", etudiants: [] }), false],
    ["a course without matiere", coursAvec({ id: 1, etudiants: [] }), false],
    ["a course whose etudiants is not a list", coursAvec({ id: 1, matiere: "", etudiants: null }), false],
  ])("%s: %s", (_cas, modif, attendu) => {
    expect(estPackClasses(avec(modif))).toBe(attendu);
  });

  it.each([null, undefined, 1, "velmor.classes", [], packSeance()])("refuses %j", (valeur) => {
    expect(estPackClasses(valeur)).toBe(false);
  });
});
