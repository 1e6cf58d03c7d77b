// A PDF asked for by its kind and its data rather than by its definition:
// data crosses to a worker as it is (maps included), a definition's layout
// and footer functions would not.

import type { TDocumentDefinitions } from "pdfmake/interfaces";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement } from "@velmor/core/modeles";
import { pdfEmargement } from "./pdfEmargement";
import { pdfJustificatifs } from "./pdfJustificatifs";
import { pdfPresence } from "./pdfPresence";
import { pdfVelmor } from "./pdfVelmor";
import type { OptionsExport } from "./piecesDocument";

export type GenrePdf = "velmor" | "presence" | "emargement" | "justificatifs";

export interface DemandePdf {
  genre: GenrePdf;
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  etablissement: Etablissement | null;
  options: OptionsExport;
  // The students of the justifications, in order.
  ids: readonly number[];
}

export function definitionPdf(d: DemandePdf): TDocumentDefinitions {
  switch (d.genre) {
    case "velmor":
      return pdfVelmor(d.donnees, d.etablissement, d.options);
    case "presence":
      return pdfPresence(d.donnees, d.etablissement, d.options);
    case "emargement":
      return pdfEmargement(d.donnees, d.etablissement, d.options);
    case "justificatifs":
      return pdfJustificatifs(d.donnees, d.resultats, d.etablissement, d.options, d.ids);
  }
}
