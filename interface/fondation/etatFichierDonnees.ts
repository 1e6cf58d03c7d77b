import { create } from "zustand";
import type { CauseChangement } from "@velmor/core/fichierChange";

// What became of the data file under the open program (the host writes
// nothing to it any more once it has changed), and what was saved of the
// work the program still held.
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
  continuerSurCopie(copie: string): Promise<string | null>;
  // After a failed rescue copy: again where it was tried, or where the
  // teacher chooses in the save dialog (nothing when it is cancelled).
  reessayerSecours(): Promise<void>;
  secourirAilleurs(): Promise<void>;
  ouvrirAutre(): Promise<string | null>;
}

export interface EtatFichierDonnees {
  changement: ChangementFichier | null;
  // Another instance's lock was found in place of ours: the page writes
  // nothing more to the file, which is still the one at its path.
  verrouPris: boolean;
  lectureSeule: boolean;
  // The close waits until the teacher has read what went wrong: the file
  // changed under the program (`changement` says it), or the closing copy
  // could not be made (`echecCopie` says why); `fermer` ends the close.
  fermeture: { echecCopie: string | null; fermer(): void } | null;
  issues: IssuesFichier | null;
}

export const useEtatFichierDonnees = create<EtatFichierDonnees>()(() => ({
  changement: null,
  verrouPris: false,
  lectureSeule: false,
  fermeture: null,
  issues: null,
}));

export function reinitialiserEtatFichierDonnees(): void {
  useEtatFichierDonnees.setState({
    changement: null,
    verrouPris: false,
    lectureSeule: false,
    fermeture: null,
    issues: null,
  });
}

// Whether the frame has something to say about the file: then its notice
// takes a band of its own at the top of the window.
export const avisPresent = (e: EtatFichierDonnees): boolean =>
  e.fermeture !== null || e.changement !== null || e.verrouPris || e.lectureSeule;
