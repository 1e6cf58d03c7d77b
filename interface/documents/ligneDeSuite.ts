// A document of one record after another (a student, a session), each
// starting on a new page: a record that runs onto more pages names itself at
// the top of each of them, so that a loose page can be put back.

import type { Content, DynamicContent } from "pdfmake/interfaces";
import { couleurSecondaire } from "./piecesDocument";

export interface Fiche {
  // The record's block, as it stands in the document's content.
  bloc: Content;
  // Its line on the pages after its first.
  suite: string;
}

// The library notes where it laid each block out on the block itself (the
// positions its page references read), before it lays out the pages' heads.
function premierePage(bloc: Content): number | undefined {
  return (bloc as { positions?: { pageNumber: number }[] }).positions?.[0]?.pageNumber;
}

// The document's page head: nothing on a record's first page, its line on
// the others. Left and right as the pages' text, in their top margin.
export function ligneDeSuite(fiches: readonly Fiche[], marges: readonly [number, number]): DynamicContent {
  return (page) => {
    let courante: Fiche | null = null;
    let debut = 0;
    for (const fiche of fiches) {
      const premiere = premierePage(fiche.bloc);
      if (premiere === undefined || premiere > page) continue;
      if (premiere >= debut) {
        courante = fiche;
        debut = premiere;
      }
    }
    if (!courante || debut === page) return null;
    return { text: courante.suite, fontSize: 8, color: couleurSecondaire, margin: [marges[0], 22, marges[1], 0] };
  };
}
