// The PDF library writes each drawing operator of a stream (a page's text,
// lines, colours) as its own small byte buffer, joined when the stream ends:
// tens of thousands of buffers for a long document, and a good share of its
// time in allocation and garbage collection. Here a stream's text operators
// wait as strings and become bytes once, in the same order: the file is
// unchanged.

interface Octets extends Uint8Array {
  constructor: { allocUnsafe(taille: number): Octets };
}

interface Reference {
  buffer: Octets[];
  data: { Length?: number; Filter?: string };
  compress: boolean;
  uncompressedLength: number;
  textes?: string[];
  write(morceau: string | Octets): unknown;
  finalize(): unknown;
}

interface DocumentPdfKit {
  ref(data: object): Reference;
}

const utf8 = new TextEncoder();

// Latin-1 bytes, each text followed by its line end, as the library writes
// its operators ("binary"). Operators are ASCII, whose bytes the engine's
// encoder writes at once; texts with any other character are copied one by
// one.
function enOctets(fabrique: Octets["constructor"], textes: readonly string[]): Octets {
  let taille = 0;
  for (const texte of textes) taille += texte.length + 1;
  const octets = fabrique.allocUnsafe(taille);
  const { read, written } = utf8.encodeInto(`${textes.join("\n")}\n`, octets);
  if (read === taille && written === taille) return octets;
  let position = 0;
  for (const texte of textes) {
    for (let i = 0; i < texte.length; i++) octets[position++] = texte.charCodeAt(i) & 0xff;
    octets[position++] = 10;
  }
  return octets;
}

let groupees = false;

// `document`: a document of the library, to reach its stream class.
export function grouperEcritures(document: DocumentPdfKit): void {
  if (groupees) return;
  groupees = true;
  const temoin = document.ref({});
  const prototype = Object.getPrototypeOf(temoin) as Reference;
  const ecrire = prototype.write;
  const finir = prototype.finalize;
  // The library's own byte buffer class, from a chunk it makes itself.
  ecrire.call(temoin, "");
  const fabrique = temoin.buffer[0]!.constructor;

  const vider = (ref: Reference) => {
    if (!ref.textes?.length) return;
    ref.buffer.push(enOctets(fabrique, ref.textes));
    ref.textes.length = 0;
  };
  prototype.write = function (this: Reference, morceau) {
    if (typeof morceau !== "string") {
      vider(this);
      return ecrire.call(this, morceau);
    }
    (this.textes ??= []).push(morceau);
    const taille = morceau.length + 1;
    this.uncompressedLength += taille;
    this.data.Length = (this.data.Length ?? 0) + taille;
    if (this.compress) return (this.data.Filter = "FlateDecode");
    return undefined;
  };
  prototype.finalize = function (this: Reference) {
    vider(this);
    return finir.call(this);
  };
}
