import { gzipSync, gunzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { FluxTropVolumineux, traverserFlux } from "./traverserFlux";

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
