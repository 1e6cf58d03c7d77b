import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";

export interface ProprietesDialogueExportCours {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  documentInitial: "velmor" | "presence";
  onFermer: () => void;
}

// The tabs' way into the export dialog, which the documents bring.
export function DialogueExportCours(_proprietes: ProprietesDialogueExportCours) {
  return null;
}
