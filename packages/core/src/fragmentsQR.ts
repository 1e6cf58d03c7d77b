// A session pack handed over as a series of QR codes: one chunk text per code,
// "VQR1|id|index|total|base64", read in any order and joined back into the
// pack's file bytes.

export const prefixeQR = "VQR1";

// A larger total is no real pack; refusing it keeps one hostile code from
// making the list of missing indexes huge.
export const totalMaxQR = 10_000;

export interface FragmentQR {
  id: string;
  index: number;
  total: number;
  donnees: string;
}

export interface AssemblageQR {
  complet: boolean;
  octets?: Uint8Array;
  total: number;
  manquants: number[];
}

export function lireFragmentQR(texte: string): FragmentQR | null {
  const champs = texte.split("|");
  if (champs.length !== 5) return null;
  const [prefixe, id, champIndex, champTotal, donnees] = champs as [string, string, string, string, string];
  if (prefixe !== prefixeQR || id === "" || donnees === "") return null;
  // The page's number conversion: blanks around are ignored, "" reads 0, "2.0" reads 2.
  const index = Number(champIndex);
  const total = Number(champTotal);
  if (!Number.isInteger(index) || !Number.isInteger(total)) return null;
  if (total < 1 || total > totalMaxQR || index < 1 || index > total) return null;
  return { id, index, total, donnees };
}

// The platform's forgiving decoder: blanks ignored, final "=" optional.
export function base64VersOctets(texte: string): Uint8Array | null {
  let binaire: string;
  try {
    binaire = atob(texte);
  } catch {
    return null;
  }
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}

export function assemblerFragmentsQR(textes: readonly string[]): AssemblageQR {
  let reference: FragmentQR | null = null;
  const parIndex = new Map<number, Uint8Array>();

  for (const texte of textes) {
    const fragment = lireFragmentQR(texte);
    if (!fragment) continue;
    // The first valid chunk fixes the pack, even when its own data is bad.
    reference ??= fragment;
    if (fragment.id !== reference.id || fragment.total !== reference.total) continue;
    if (parIndex.has(fragment.index)) continue;
    const octets = base64VersOctets(fragment.donnees);
    if (octets) parIndex.set(fragment.index, octets);
  }

  if (!reference) return { complet: false, total: 0, manquants: [] };

  const manquants: number[] = [];
  for (let i = 1; i <= reference.total; i++) if (!parIndex.has(i)) manquants.push(i);
  if (manquants.length > 0) return { complet: false, total: reference.total, manquants };

  const morceaux = Array.from({ length: reference.total }, (_, i) => parIndex.get(i + 1) as Uint8Array);
  const octets = new Uint8Array(morceaux.reduce((somme, m) => somme + m.length, 0));
  let position = 0;
  for (const morceau of morceaux) {
    octets.set(morceau, position);
    position += morceau.length;
  }
  return { complet: true, octets, total: reference.total, manquants: [] };
}
