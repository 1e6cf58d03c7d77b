import { gzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { assemblerFragmentsQR } from "@velmor/core/fragmentsQR";
import { tailleMaxPack } from "@velmor/core/packs";
import { compter } from "../test/donnees/baseDeTest";
import { utiliserPilote } from "../test/pilote";
import { packSeance, unCours } from "../test/reglages/packsDeTest";
import { fichierReglages } from "../test/reglages/reglagesDeTest";
import { textePackTropGrand, textePackTropGrandDecompresse, verserPack } from "./echangeMobile";

const pilote = utiliserPilote();

// The bytes cut in chunk texts of `pas` bytes each, then joined back as the scanner does.
function parQR(octets: Uint8Array, pas: number): Uint8Array {
  const total = Math.ceil(octets.length / pas);
  const textes = Array.from({ length: total }, (_, i) => {
    const donnees = Buffer.from(octets.subarray(i * pas, (i + 1) * pas)).toString("base64");
    return `VQR1|grand|${i + 1}|${total}|${donnees}`;
  });
  const resultat = assemblerFragmentsQR(textes);
  expect(resultat.complet).toBe(true);
  return resultat.octets!;
}

const refus = (p: Promise<unknown>) =>
  p.then(
    () => null,
    (e: unknown) => (e instanceof Error ? e.message : String(e)),
  );

describe("verserPack on the QR road", () => {
  it("refuses joined bytes over 8 MiB and writes nothing", async () => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    const json = JSON.stringify({ ...packSeance(coursId, [durand, martin]), contenu: "r".repeat(tailleMaxPack) });
    const octets = parQR(new TextEncoder().encode(json), 3000);
    expect(octets.byteLength).toBeGreaterThan(tailleMaxPack);

    expect(await refus(verserPack(fichier.depots, octets))).toBe(textePackTropGrand);
    expect(await compter(fichier.base, "seance")).toBe(0);
  });

  it("refuses joined gzip bytes that inflate past 8 MiB and writes nothing", async () => {
    const fichier = await fichierReglages(pilote);
    await unCours(fichier.depots);
    const octets = parQR(new Uint8Array(gzipSync(Buffer.alloc(16 * 1024 * 1024), { level: 9 })), 2000);

    expect(await refus(verserPack(fichier.depots, octets))).toBe(textePackTropGrandDecompresse);
    expect(await compter(fichier.base, "seance")).toBe(0);
  });

  it("still takes a session pack in from its codes", async () => {
    const fichier = await fichierReglages(pilote);
    const { coursId, durand, martin } = await unCours(fichier.depots);
    const pack = packSeance(coursId, [durand, martin]);
    const octets = parQR(new Uint8Array(gzipSync(JSON.stringify(pack))), 50);

    expect(await verserPack(fichier.depots, octets)).toEqual({ statut: "importee", seanceId: pack.packId, coursId });
    expect(await compter(fichier.base, "seance")).toBe(1);
  });
});
