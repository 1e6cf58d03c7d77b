import { avecPrecisions, precisionsDistinctives, textesDistincts } from "@velmor/core/homonymes";
import type { Classe, ResumeCours } from "@velmor/core/modeles";

// Each record's text, by id, followed by the details that tell it from
// another record of the same text.
export function libellesDistincts<T extends { id: number }>(
  elements: readonly T[],
  texte: (e: T) => string,
  precisions: (e: T) => string[],
): Map<number, string> {
  const textes = textesDistincts(elements.map((e) => ({ texte: texte(e), precisions: precisions(e) })));
  return new Map(elements.map((e, i) => [e.id, textes[i]!]));
}

// The class line of each course, by course id: its class label and, when
// another course of the same subject reads the same, its semester, then its
// class's school year, then its establishment.
export function lignesClasseDesCours(cours: readonly ResumeCours[], classes: readonly Classe[]): Map<number, string> {
  const annee = (r: ResumeCours) => classes.find((c) => c.id === r.cours.classeId)?.anneeScolaire ?? "";
  const details = precisionsDistinctives(
    cours.map((r) => ({
      texte: `${r.cours.matiere}\n${r.classeLibelle}`,
      precisions: [r.cours.semestre, annee(r), r.etablissementNom],
    })),
  );
  return new Map(cours.map((r, i) => [r.cours.id, avecPrecisions(r.classeLibelle, details[i]!)]));
}
