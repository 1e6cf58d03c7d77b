import { formaterNombre } from "@velmor/core/formats";
import { fileStatus } from "../hote/hote";

export async function taille(chemin: string): Promise<number | null> {
  try {
    return (await fileStatus(chemin)).size;
  } catch {
    return null;
  }
}

// No digit grouping and a plain space: the French number formatter would
// put U+202F in both places.
export function formaterTaille(octets: number): string {
  if (octets < 1024) return `${octets} o`;
  if (octets < 1048576) return `${Math.round(octets / 1024)} Ko`;
  return `${formaterNombre(octets / 1048576, 1)} Mo`;
}
