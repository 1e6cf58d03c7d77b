import { describe, expect, it } from "vitest";
import { assemblerFragmentsQR, base64VersOctets, lireFragmentQR, prefixeQR } from "./fragmentsQR";
import { decoderPack, encoderPack } from "./packs";
import type { PackSeance } from "./packs";

const octetsDe = (texte: string) => Array.from(new TextEncoder().encode(texte));
const base64 = (octets: Uint8Array) => btoa(String.fromCharCode(...octets));

// Cuts bytes into `total` slices, each its own base64 text, as the phone does.
function decouper(id: string, octets: Uint8Array, total: number): string[] {
  const taille = Math.ceil(octets.length / total);
  return Array.from({ length: total }, (_, i) => {
    const tranche = octets.subarray(i * taille, (i + 1) * taille);
    return `VQR1|${id}|${i + 1}|${total}|${base64(tranche)}`;
  });
}

describe("lireFragmentQR", () => {
  it("reads the five fields", () => {
    expect(prefixeQR).toBe("VQR1");
    expect(lireFragmentQR("VQR1|p|2|3|QUJD")).toEqual({ id: "p", index: 2, total: 3, donnees: "QUJD" });
  });

  it.each([
    ["index 0", "VQR1|p|0|3|QUJD"],
    ["index past the total", "VQR1|p|4|3|QUJD"],
    ["empty id", "VQR1||2|3|QUJD"],
    ["empty data", "VQR1|p|2|3|"],
    ["six fields", "VQR1|p|2|3|QUJD|x"],
    ["four fields", "VQR1|p|2|3"],
    ["tag VQR2", "VQR2|p|2|3|QUJD"],
    ["tag in small letters", "vqr1|p|2|3|QUJD"],
    ["total 0", "VQR1|p|0|0|QUJD"],
    ["empty index reads 0", "VQR1|p||3|QUJD"],
    ["fractional index", "VQR1|p|1.5|3|QUJD"],
    ["index in words", "VQR1|p|deux|3|QUJD"],
    ["negative total", "VQR1|p|1|-3|QUJD"],
    ["infinite total", "VQR1|p|1|Infinity|QUJD"],
    ["total above 10 000", "VQR1|p|1|10001|QUJD"],
    ["not a chunk at all", "https://example.org"],
    ["empty text", ""],
  ])("gives null for %s", (_cas, texte) => {
    expect(lireFragmentQR(texte)).toBeNull();
  });

  it.each([
    ["blanks around the numbers", "VQR1|p| 2 |\t3 |QUJD", 2, 3],
    ["a whole number written with a decimal point", "VQR1|p|2.0|3|QUJD", 2, 3],
    ["one chunk of one", "VQR1|p|1|1|QUJD", 1, 1],
    ["the largest total", "VQR1|p|10000|10000|QUJD", 10000, 10000],
  ])("reads numbers the page's way: %s", (_cas, texte, index, total) => {
    expect(lireFragmentQR(texte)).toMatchObject({ index, total });
  });

  it("keeps the id and the data as written", () => {
    expect(lireFragmentQR("VQR1| a b |1|1| QU JD ")).toEqual({ id: " a b ", index: 1, total: 1, donnees: " QU JD " });
  });
});

describe("base64VersOctets", () => {
  it.each([
    ["QUJD", "ABC"],
    ["QUI=", "AB"],
    ["QUI", "AB"],
    ["QQ", "A"],
    ["Q U\nJ\tD", "ABC"],
    ["", ""],
  ])("decodes %j", (texte, attendu) => {
    expect(Array.from(base64VersOctets(texte) ?? [])).toEqual(octetsDe(attendu));
  });

  it("keeps bytes above 127 as they are", () => {
    expect(Array.from(base64VersOctets("H4v/AA==") ?? [])).toEqual([0x1f, 0x8b, 0xff, 0x00]);
  });

  it.each([["Q"], ["QUJD===="], ["QU==x"], ["-_8"], ["QUJD!"]])("gives null for %j", (texte) => {
    expect(base64VersOctets(texte)).toBeNull();
  });
});

describe("assemblerFragmentsQR", () => {
  const abc = ["VQR1|p|1|3|QQ==", "VQR1|p|2|3|Qg==", "VQR1|p|3|3|Qw=="];

  it.each([
    ["in order", [0, 1, 2]],
    ["scanned 3, 1, 2", [2, 0, 1]],
    ["with a chunk scanned twice", [1, 1, 2, 0]],
  ])("joins the chunks in index order: %s", (_cas, ordre) => {
    const resultat = assemblerFragmentsQR(ordre.map((i) => abc[i] as string));
    expect(resultat).toEqual({ complet: true, octets: new Uint8Array(octetsDe("ABC")), total: 3, manquants: [] });
  });

  it("completes a pack of one chunk at once", () => {
    expect(assemblerFragmentsQR(["VQR1|seul|1|1|QUJD"])).toEqual({
      complet: true,
      octets: new Uint8Array(octetsDe("ABC")),
      total: 1,
      manquants: [],
    });
  });

  it("lists the missing indexes in ascending order", () => {
    const resultat = assemblerFragmentsQR(["VQR1|p|4|5|QQ==", "VQR1|p|2|5|Qg=="]);
    expect(resultat).toEqual({ complet: false, total: 5, manquants: [1, 3, 5] });
    expect(resultat.octets).toBeUndefined();
  });

  it.each([
    ["an empty list", []],
    ["only invalid texts", ["VQR2|p|1|1|QQ==", "bonjour", "VQR1|p|0|1|QQ=="]],
  ])("gives total 0 and nothing missing for %s", (_cas, textes) => {
    expect(assemblerFragmentsQR(textes)).toEqual({ complet: false, total: 0, manquants: [] });
  });

  it("keeps to the first pack seen, by id and by total", () => {
    const resultat = assemblerFragmentsQR(["VQR1|A|1|2|QQ==", "VQR1|B|2|2|Qg==", "VQR1|A|2|3|Qg==", "VQR1|B|1|1|Qw=="]);
    expect(resultat).toEqual({ complet: false, total: 2, manquants: [2] });
  });

  it("keeps the first data that decodes for an index", () => {
    const resultat = assemblerFragmentsQR(["VQR1|p|1|2|!!!!", "VQR1|p|1|2|QQ==", "VQR1|p|1|2|WA==", "VQR1|p|2|2|Qg=="]);
    expect(Array.from(resultat.octets ?? [])).toEqual(octetsDe("AB"));
  });

  it("lets a chunk with bad data fix the pack and leave its index missing", () => {
    const resultat = assemblerFragmentsQR(["VQR1|p|1|2|!!!!", "VQR1|q|1|1|QQ==", "VQR1|p|2|2|Qg=="]);
    expect(resultat).toEqual({ complet: false, total: 2, manquants: [1] });
  });

  it("gives back the bytes of a compressed session pack cut into chunks", async () => {
    const pack: PackSeance = {
      type: "velmor.seance",
      version: 1,
      packId: "9b1c2d3e-4f50-4a61-8b72-c3d4e5f60718",
      coursId: 7,
      matiere: "Électronique",
      date: "2025-11-03",
      heureDebut: "14:00",
      heureFin: "16:00",
      presences: [
        { etudiantId: 41, statut: "present" },
        { etudiantId: 42, statut: "absent" },
      ],
      evenements: [{ etudiantId: 41, valeur: -0.5, motif: "Retard répété" }],
    };
    const octets = await encoderPack(pack);
    const textes = decouper("9b1c2d3e", octets, 4).reverse();
    const resultat = assemblerFragmentsQR(textes);
    expect(resultat.complet).toBe(true);
    expect(await decoderPack(resultat.octets as Uint8Array)).toEqual(pack);
  });
});
