// The streams of a PDF the library wrote uncompressed, compressed by the
// engine's own zlib (CompressionStream) rather than by the library's copy in
// JavaScript, which took a good share of a long document's time. Each stream
// gets the filter and length the library would have written, in the same
// place, and the cross-reference table follows the objects' new offsets.

const latin1 = new TextDecoder("latin1");
const ascii = new TextEncoder();

export const compressionNative = typeof CompressionStream !== "undefined";

export function joindre(morceaux: readonly Uint8Array[]): Uint8Array {
  const octets = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
  let position = 0;
  for (const morceau of morceaux) {
    octets.set(morceau, position);
    position += morceau.length;
  }
  return octets;
}

async function comprimer(octets: Uint8Array): Promise<Uint8Array> {
  const flux = new CompressionStream("deflate");
  const ecrivain = flux.writable.getWriter();
  void ecrivain.write(octets as Uint8Array<ArrayBuffer>);
  void ecrivain.close();
  const morceaux: Uint8Array[] = [];
  const lecteur = flux.readable.getReader();
  for (let r = await lecteur.read(); !r.done; r = await lecteur.read()) morceaux.push(r.value);
  return joindre(morceaux);
}

interface Flux {
  // Where the dictionary's "/Length n" starts and where its line ends, and
  // the stream's bytes.
  longueur: number;
  finLongueur: number;
  debut: number;
  fin: number;
}

const lire = (pdf: Uint8Array, debut: number, fin: number) => latin1.decode(pdf.subarray(debut, fin));

// Where ">>\nstream\n" next stands in `pdf` from `position`, or -1.
function motFlux(pdf: Uint8Array, position: number): number {
  for (let i = pdf.indexOf(0x3e, position); i >= 0 && i + 10 <= pdf.length; i = pdf.indexOf(0x3e, i + 1)) {
    if (pdf[i + 1] === 0x3e && pdf[i + 2] === 0x0a && lire(pdf, i + 3, i + 10) === "stream\n") return i;
  }
  return -1;
}

// The streams of `pdf`, found from each dictionary's length, so that a
// stream's own bytes are never read as the file's structure (nor decoded:
// only the dictionaries are).
function fluxDe(pdf: Uint8Array): Flux[] {
  const liste: Flux[] = [];
  let position = 0;
  for (;;) {
    const mot = motFlux(pdf, position);
    if (mot < 0) return liste;
    const entre = lire(pdf, position, mot);
    const longueur = position + entre.lastIndexOf("/Length ");
    const finLongueur = position + entre.indexOf("\n", longueur - position);
    const n = Number(lire(pdf, longueur + 8, finLongueur));
    const debut = mot + 10;
    const fin = debut + n;
    if (longueur < position || !Number.isInteger(n) || lire(pdf, fin, fin + 10) !== "\nendstream") {
      throw new Error("PDF illisible : flux mal formé");
    }
    // A stream packed already (an image) is left as it is.
    if (!entre.slice(entre.lastIndexOf(" obj\n")).includes("/Filter "))
      liste.push({ longueur, finLongueur, debut, fin });
    position = fin + 10;
  }
}

export async function comprimerFlux(pdf: Uint8Array): Promise<Uint8Array> {
  const flux = fluxDe(pdf);
  const comprimes = await Promise.all(flux.map((f) => comprimer(pdf.subarray(f.debut, f.fin))));
  // The table and the trailer, from the offset the file ends with.
  const fin = lire(pdf, Math.max(0, pdf.length - 40), pdf.length);
  const xref = Number(/startxref\n(\d+)/.exec(fin)?.[1] ?? -1);
  const texte = lire(pdf, xref, pdf.length);
  if (!texte.startsWith("xref\n")) throw new Error("PDF illisible : table des objets introuvable");
  const morceaux: Uint8Array[] = [];
  // Each stream moves what follows it: [old position, shift from there on].
  const decalages: [number, number][] = [];
  let decalage = 0;
  let position = 0;
  flux.forEach((f, i) => {
    const dictionnaire = ascii.encode(`/Length ${comprimes[i]!.length}\n/Filter /FlateDecode`);
    morceaux.push(
      pdf.subarray(position, f.longueur),
      dictionnaire,
      pdf.subarray(f.finLongueur, f.debut),
      comprimes[i]!,
    );
    decalage += dictionnaire.length - (f.finLongueur - f.longueur) + comprimes[i]!.length - (f.fin - f.debut);
    decalages.push([f.fin, decalage]);
    position = f.fin;
  });
  morceaux.push(pdf.subarray(position, xref));
  const nouvelle = (ancienne: number) => {
    let d = 0;
    for (const [apres, valeur] of decalages) {
      if (ancienne < apres) break;
      d = valeur;
    }
    return ancienne + d;
  };
  // The table's entries are fixed width: "0000000015 00000 n " and its end.
  const table = texte.slice(0, texte.indexOf("trailer\n"));
  const refaite = table.replace(
    /^(\d{10})( \d{5} n)/gm,
    (_, o: string, reste: string) => `${String(nouvelle(Number(o))).padStart(10, "0")}${reste}`,
  );
  const queue = texte.slice(table.length).replace(/startxref\n\d+/, `startxref\n${nouvelle(xref)}`);
  morceaux.push(ascii.encode(refaite + queue));
  return joindre(morceaux);
}
