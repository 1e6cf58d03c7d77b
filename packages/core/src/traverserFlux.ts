export interface TransformationOctets {
  readonly writable: WritableStream<Uint8Array<ArrayBuffer>>;
  readonly readable: ReadableStream<Uint8Array>;
}

export class FluxTropVolumineux extends Error {
  constructor(limite: number) {
    super(`Le flux dépasse ${limite} octets.`);
    this.name = "FluxTropVolumineux";
  }
}

// A stream inflates each written chunk whole before the reader can stop it,
// and deflate inflates at most ~1032:1: a slice of 2 KiB gives at most ~2 MiB.
export const tailleTranche = 2 * 1024;

// Runs `octets` through a (de)compression stream, one slice at a time. Each
// slice is written only once the previous one has gone through, which the
// transform allows only as its output is drained, so the reading loop sets
// the pace. A writing failure shows on the reading side, so it is swallowed.
// Past `limite` output bytes both sides are cancelled and the call fails.
export async function traverserFlux(
  octets: Uint8Array,
  transformation: TransformationOctets,
  limite = Number.POSITIVE_INFINITY,
): Promise<Uint8Array<ArrayBuffer>> {
  // The streams take only bytes over a plain ArrayBuffer.
  const entree = octets.buffer instanceof ArrayBuffer ? (octets as Uint8Array<ArrayBuffer>) : new Uint8Array(octets);
  const ecrivain = transformation.writable.getWriter();
  let arrete = false;
  const ecriture = (async () => {
    for (let debut = 0; debut < entree.byteLength && !arrete; debut += tailleTranche) {
      await ecrivain.write(entree.subarray(debut, debut + tailleTranche));
    }
    if (!arrete) await ecrivain.close();
  })().catch(() => undefined);

  const lecteur = transformation.readable.getReader();
  const morceaux: Uint8Array[] = [];
  let total = 0;
  for (;;) {
    const { done, value } = await lecteur.read();
    if (done) break;
    total += value.byteLength;
    if (total > limite) {
      arrete = true;
      morceaux.length = 0;
      await lecteur.cancel().catch(() => undefined);
      // Not awaited: a write still waiting on the transform settles it.
      void ecrivain.abort().catch(() => undefined);
      throw new FluxTropVolumineux(limite);
    }
    morceaux.push(value);
  }
  await ecriture;

  const resultat = new Uint8Array(total);
  let position = 0;
  for (const morceau of morceaux) {
    resultat.set(morceau, position);
    position += morceau.byteLength;
  }
  return resultat;
}
