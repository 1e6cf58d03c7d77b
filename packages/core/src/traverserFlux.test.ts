import { gzipSync, gunzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { FluxTropVolumineux, tailleTranche, traverserFlux } from "./traverserFlux";

const texte = new TextEncoder().encode("Velmor de texte ".repeat(2000));

describe("traverserFlux", () => {
  it("compresses to gzip that another reader inflates", async () => {
    const compresse = await traverserFlux(texte, new CompressionStream("gzip"));
    expect([compresse[0], compresse[1]]).toEqual([0x1f, 0x8b]);
    expect(compresse.byteLength).toBeLessThan(texte.byteLength);
    expect(new Uint8Array(gunzipSync(compresse))).toEqual(texte);
  });

  it("inflates gzip made elsewhere", async () => {
    const brut = new Uint8Array(gzipSync(texte));
    expect(await traverserFlux(brut, new DecompressionStream("gzip"))).toEqual(texte);
  });

  it("handles empty input", async () => {
    const compresse = await traverserFlux(new Uint8Array(0), new CompressionStream("gzip"));
    expect(await traverserFlux(compresse, new DecompressionStream("gzip"))).toEqual(new Uint8Array(0));
  });

  it.each([
    ["not gzip", new TextEncoder().encode('{"type":"velmor.seance"}')],
    ["cut short", new Uint8Array(gzipSync(texte)).slice(0, 40)],
  ])("fails on input that is %s", async (_cas, octets) => {
    await expect(traverserFlux(octets, new DecompressionStream("gzip"))).rejects.toBeDefined();
  });

  it.each([
    [texte.byteLength, "passes"],
    [texte.byteLength - 1, "fails"],
  ])("with a limit of %s output bytes, %s", async (limite, issue) => {
    const brut = new Uint8Array(gzipSync(texte));
    const appel = traverserFlux(brut, new DecompressionStream("gzip"), limite);
    if (issue === "passes") expect(await appel).toEqual(texte);
    else await expect(appel).rejects.toBeInstanceOf(FluxTropVolumineux);
  });
});

describe("traverserFlux input", () => {
  it("takes bytes over a shared buffer and a view into a larger buffer", async () => {
    const partage = new Uint8Array(new SharedArrayBuffer(texte.byteLength));
    partage.set(texte);
    const compresse = await traverserFlux(partage, new CompressionStream("gzip"));
    expect(new Uint8Array(gunzipSync(compresse))).toEqual(texte);

    const large = new Uint8Array(texte.byteLength + 10);
    large.set(texte, 5);
    const vue = large.subarray(5, 5 + texte.byteLength);
    expect(new Uint8Array(gunzipSync(await traverserFlux(vue, new CompressionStream("gzip"))))).toEqual(texte);
  });
});

// Passes bytes on as they are, keeping the size of each chunk it was given.
function transformationSuivie() {
  const recus: number[] = [];
  const transformation = new TransformStream<Uint8Array<ArrayBuffer>, Uint8Array>({
    transform(morceau, controleur) {
      recus.push(morceau.byteLength);
      controleur.enqueue(morceau);
    },
  });
  return { transformation, recus };
}

describe("traverserFlux pacing", () => {
  it("writes the input in slices of at most tailleTranche bytes, in order", async () => {
    const octets = Uint8Array.from({ length: 5 * tailleTranche + 7 }, (_, i) => i % 251);
    const { transformation, recus } = transformationSuivie();
    expect(await traverserFlux(octets, transformation)).toEqual(octets);
    expect(recus).toEqual([...Array<number>(5).fill(tailleTranche), 7]);
  });

  it("past the limit stops writing: the transform never sees much more than the limit", async () => {
    const octets = new Uint8Array(4 * 1024 * 1024);
    const limite = 10 * tailleTranche;
    const { transformation, recus } = transformationSuivie();
    await expect(traverserFlux(octets, transformation, limite)).rejects.toBeInstanceOf(FluxTropVolumineux);
    const ecrits = recus.reduce((a, b) => a + b, 0);
    expect(ecrits).toBeGreaterThan(limite);
    expect(ecrits).toBeLessThanOrEqual(limite + 2 * tailleTranche);
  });

  it("stops a gzip stream of zeros as soon as its output passes the limit", async () => {
    const brut = new Uint8Array(gzipSync(new Uint8Array(64 * 1024 * 1024), { level: 9 }));
    expect(brut.byteLength).toBeLessThan(128 * 1024);
    await expect(traverserFlux(brut, new DecompressionStream("gzip"), 1024 * 1024)).rejects.toBeInstanceOf(
      FluxTropVolumineux,
    );
  });
});
