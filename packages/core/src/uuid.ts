// Only the platform's cryptographic source: Math.random is not enough for ids
// that must never collide across devices.
export interface SourceAleatoire {
  randomUUID?: () => string;
  getRandomValues<T extends ArrayBufferView>(tableau: T): T;
}

export function nouvelUuid(source: SourceAleatoire = globalThis.crypto): string {
  // randomUUID may be missing outside secure contexts.
  if (typeof source.randomUUID === "function") return source.randomUUID().toLowerCase();
  const octets = source.getRandomValues(new Uint8Array(16));
  octets[6] = ((octets[6] as number) & 0x0f) | 0x40;
  octets[8] = ((octets[8] as number) & 0x3f) | 0x80;
  const hex = Array.from(octets, (o) => o.toString(16).padStart(2, "0")).join("");
  return [hex.slice(0, 8), hex.slice(8, 12), hex.slice(12, 16), hex.slice(16, 20), hex.slice(20)].join("-");
}
