// Records that would read alike on screen (a class duplicated into the next
// school year keeps its label, and so do its courses) are told apart by what
// differs between them. Each record brings the text it shows and, in order of
// preference, the details that may tell it from another (school year,
// semester…).

import { texteNormalise } from "./texteNormalise";

export interface Homonyme {
  texte: string;
  precisions: readonly string[];
}

const separateurPrecisions = " \u00b7 ";

// For each record, the details to show after its text: none when no other
// record shows the same text. Among records of one text, the fewest leading
// details that tell them apart (as far as anything does), leaving out the
// details they all share.
export function precisionsDistinctives(elements: readonly Homonyme[]): string[][] {
  const parTexte = new Map<string, number[]>();
  // A text the file holds decomposed reads like its composed twin.
  elements.forEach((e, i) => {
    const cle = texteNormalise(e.texte);
    parTexte.set(cle, [...(parTexte.get(cle) ?? []), i]);
  });
  const resultat: string[][] = elements.map(() => []);
  for (const indices of parTexte.values()) {
    if (indices.length < 2) continue;
    const groupe = indices.map((i) => elements[i]!.precisions);
    const longueur = Math.max(...groupe.map((p) => p.length));
    const distincts = (k: number) => new Set(groupe.map((p) => JSON.stringify(p.slice(0, k)))).size;
    const atteignable = distincts(longueur);
    let k = 0;
    while (distincts(k) < atteignable) k += 1;
    const utiles = Array.from({ length: k }, (_, j) => j).filter(
      (j) => new Set(groupe.map((p) => p[j] ?? "")).size > 1,
    );
    indices.forEach((i, n) => {
      resultat[i] = utiles.map((j) => groupe[n]![j] ?? "").filter((d) => d !== "");
    });
  }
  return resultat;
}

// The text followed by its details, each after " · ".
export function avecPrecisions(texte: string, precisions: readonly string[]): string {
  return [texte, ...precisions].join(separateurPrecisions);
}

// Each record's text with the details that tell it apart.
export function textesDistincts(elements: readonly Homonyme[]): string[] {
  const precisions = precisionsDistinctives(elements);
  return elements.map((e, i) => avecPrecisions(e.texte, precisions[i]!));
}
