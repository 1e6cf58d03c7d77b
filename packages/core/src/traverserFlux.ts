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

// Runs `octets` through a (de)compression stream. Reading starts before the
// writer is awaited: a transform only takes input as its output is drained.
// A writing failure shows on the reading side, so it is swallowed here.
// Past `limite` output bytes the read is cancelled and the call fails.
export async function traverserFlux(
  octets: Uint8Array,
  transformation: TransformationOctets,
  limite = Number.POSITIVE_INFINITY,
): Promise<Uint8Array<ArrayBuffer>> {
  // The streams take only bytes over a plain ArrayBuffer.
  const entree = octets.buffer instanceof ArrayBuffer ? (octets as Uint8Array<ArrayBuffer>) : new Uint8Array(octets);
  const ecrivain = transformation.writable.getWriter();
  const ecriture = (async () => {
    await ecrivain.write(entree);
    await ecrivain.close();
  })().catch(() => undefined);

  const lecteur = transformation.readable.getReader();
  const morceaux: Uint8Array[] = [];
  let total = 0;
  for (;;) {
    const { done, value } = await lecteur.read();
    if (done) break;
    total += value.byteLength;
    if (total > limite) {
      await lecteur.cancel().catch(() => undefined);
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
