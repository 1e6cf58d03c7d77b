import { create } from "zustand";

// What became of the data file under the open program: replaced by another
// copy (a synchronisation service), moved or deleted, or on a device that is
// gone. The host writes nothing to it any more once it has changed.
export type CauseChangement = "replaced" | "deleted" | "unreachable";

export interface ChangementFichier {
  cause: CauseChangement;
  // Where the work the program still held was saved; null while that runs
  // or when it failed.
  copie: string | null;
  echecCopie: string | null;
}

// The ways out, given by the start-up, which alone can reopen a file.
export interface IssuesFichier {
  ouvrirTelQuel(): void;
  continuerSurCopie(copie: string): Promise<void>;
  ouvrirAutre(): Promise<string | null>;
}

export interface EtatFichierDonnees {
  changement: ChangementFichier | null;
  lectureSeule: boolean;
  // The closing copy could not be made: the window waits until the teacher
  // has read why, then `fermer` ends the close.
  echecCopieFermeture: { message: string; fermer(): void } | null;
  issues: IssuesFichier | null;
}

export const useEtatFichierDonnees = create<EtatFichierDonnees>()(() => ({
  changement: null,
  lectureSeule: false,
  echecCopieFermeture: null,
  issues: null,
}));

export function reinitialiserEtatFichierDonnees(): void {
  useEtatFichierDonnees.setState({ changement: null, lectureSeule: false, echecCopieFermeture: null, issues: null });
}
