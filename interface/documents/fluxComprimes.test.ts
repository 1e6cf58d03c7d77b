// The streams packed after the drawing: every stream of the file opens back
// to the bytes the library wrote, with the filter and length it would have
// given them, and the cross-reference table points at each object.
import { inflateSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { comprimerFlux } from "./fluxComprimes";

const latin1 = (octets: Uint8Array) => Buffer.from(octets).toString("latin1");
const octets = (texte: string) => new Uint8Array(Buffer.from(texte, "latin1"));

// A file as the library writes it uncompressed: a stream whose bytes hold
// the words the structure is read by, and one of binary bytes.
// An image's stream, packed by its own filter.
const image = "\u00ff\u00d8\u00ff\u00e0JFIF";

function fichier(): { pdf: string; flux: string[] } {
  const flux = ["BT /F1 9 Tf [<0041>] TJ ET\nendstream\n>>\nstream\n", "\u0000\u00ff\n>>\nstream\n\u0080".repeat(50)];
  const objets = [
    "1 0 obj\n<<\n/Type /Catalog\n>>\nendobj\n",
    `2 0 obj\n<<\n/Length ${flux[0]!.length}\n>>\nstream\n${flux[0]}\nendstream\nendobj\n`,
    `3 0 obj\n<<\n/Subtype /Type1C\n/Length ${flux[1]!.length}\n>>\nstream\n${flux[1]}\nendstream\nendobj\n`,
    "4 0 obj\n(après)\nendobj\n",
    `5 0 obj\n<<\n/Filter /DCTDecode\n/Length ${image.length}\n>>\nstream\n${image}\nendstream\nendobj\n`,
  ];
  let pdf = "%PDF-1.3\n%\u00ff\u00ff\u00ff\u00ff\n";
  const positions: number[] = [];
  for (const o of objets) {
    positions.push(pdf.length);
    pdf += o;
  }
  const xref = pdf.length;
  pdf += `xref\n0 6\n0000000000 65535 f \n${positions.map((p) => `${String(p).padStart(10, "0")} 00000 n \n`).join("")}`;
  pdf += `trailer\n<<\n/Size 6\n/Root 1 0 R\n>>\nstartxref\n${xref}\n%%EOF\n`;
  return { pdf, flux };
}

describe("comprimerFlux", () => {
  it("packs each stream where it stood, leaves a packed image alone, and moves the table's offsets with the objects", async () => {
    const { pdf, flux } = fichier();
    const sortie = latin1(await comprimerFlux(octets(pdf)));
    const ouverts = [...sortie.matchAll(/\/Length (\d+)\n\/Filter \/FlateDecode\n>>\nstream\n/g)].map((m) => {
      const debut = m.index + m[0].length;
      expect(sortie.slice(debut + Number(m[1]), debut + Number(m[1]) + 10)).toBe("\nendstream");
      return inflateSync(Buffer.from(sortie.slice(debut, debut + Number(m[1])), "latin1")).toString("latin1");
    });
    expect(ouverts).toEqual(flux);
    expect(sortie).toContain("3 0 obj\n<<\n/Subtype /Type1C\n/Length ");
    const xref = Number(/startxref\n(\d+)/.exec(sortie)![1]);
    expect(sortie.slice(xref, xref + 5)).toBe("xref\n");
    const entrees = [...sortie.slice(xref).matchAll(/^(\d{10}) 00000 n $/gm)].map((m) => Number(m[1]));
    expect(entrees.map((p) => sortie.slice(p, p + 7))).toEqual(["1 0 obj", "2 0 obj", "3 0 obj", "4 0 obj", "5 0 obj"]);
    // The image as it was.
    expect(sortie).toContain(`/Filter /DCTDecode\n/Length ${image.length}\n>>\nstream\n${image}\nendstream`);
    expect(sortie.endsWith("%%EOF\n")).toBe(true);
  });

  it("refuses a stream whose length does not end on its end word", async () => {
    const { pdf, flux } = fichier();
    const court = pdf.replace(`/Length ${flux[0]!.length}\n`, `/Length ${flux[0]!.length - 4}\n`);
    await expect(comprimerFlux(octets(court))).rejects.toThrow("flux mal formé");
  });
});
