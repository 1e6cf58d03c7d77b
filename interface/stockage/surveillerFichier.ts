// Watches that the open data file is still the one at its path: at each
// write the host refuses, and at each heartbeat of the lock. Once it changed,
// what the program still holds is saved as a rescue copy, and the frame says
// what happened and where that copy is. Nothing is written to the file that
// took its place.

import { causeEchec, texteEchec } from "@velmor/core/expliquerEchec";
import type { CauseChangement } from "@velmor/core/fichierChange";
import { maintenant } from "@velmor/core/horloge";
import { appDataDirectory, joinPaths, parentDirectory } from "../hote/hote";
import type { EtatFichierBase } from "../hote/hote";
import type { BaseDonnees } from "../donnees/BaseDonnees";
import { useEtatFichierDonnees } from "../fondation/etatFichierDonnees";
import { messageErreur } from "../fondation/useAction";
import { dossierSauvegardes, nomDeCopie } from "./sauvegardes";

// Never of the form velmor-*.db: the rotation of the copies must not take it.
export function nomDeSecours(instant: Date): string {
  return `secours-${nomDeCopie(instant)}`;
}

// The backups folder first, then beside the data file, both only on the
// file's own device (after a lazy unmount they are bare folders of the
// computer's disk, hidden once the stick is back); else the program's folder.
async function destinations(chemin: string): Promise<{ folder: string; sameDevice: boolean }[]> {
  const dossier = await parentDirectory(chemin);
  return [
    { folder: await joinPaths(dossier, dossierSauvegardes), sameDevice: true },
    { folder: dossier, sameDevice: true },
    { folder: await appDataDirectory(), sameDevice: false },
  ];
}

export const texteAttenteDepassee = "pool timed out while waiting for an open connection";

function sansReponse(echec: unknown): boolean {
  const texte = texteEchec(echec);
  return texte.includes(texteAttenteDepassee) || causeEchec(texte) === "occupe";
}

export interface Surveillance {
  // Asks the host; when the file changed, gives the rescue's end.
  verifier(): Promise<EtatFichierBase>;
  // The heartbeat's check: one at a time, none once the change was seen.
  verifierEnFond(): void;
  // The rescue, once the change has been seen; null before.
  secours(): Promise<void> | null;
  // After a failed rescue: tries again, into `dossier` first when given.
  reessayer(dossier?: string, nom?: string): Promise<void>;
  arreter(): void;
}

export function surveillerFichier(base: BaseDonnees, chemin: string): Surveillance {
  let secours: Promise<void> | null = null;

  const secourir = async (cause: CauseChangement, dossier?: string, nom?: string): Promise<void> => {
    useEtatFichierDonnees.setState({ changement: { cause, copie: null, echecCopie: null } });
    try {
      const cibles = await destinations(chemin);
      if (dossier !== undefined) cibles.unshift({ folder: dossier, sameDevice: false });
      const copie = await base.db.secourir(cibles, nom ?? nomDeSecours(maintenant()));
      useEtatFichierDonnees.setState({ changement: { cause, copie, echecCopie: null } });
    } catch (echec) {
      useEtatFichierDonnees.setState({ changement: { cause, copie: null, echecCopie: messageErreur(echec) } });
    }
  };

  const constater = (cause: CauseChangement): Promise<void> => {
    secours ??= secourir(cause);
    return secours;
  };

  const verifier = async (): Promise<EtatFichierBase> => {
    const etat = await base.db.etat();
    if (etat.moved) await constater(etat.cause ?? "replaced");
    return etat;
  };

  // A refused write says the file changed; the host's state says how. A
  // check that got no answer in time (every connection busy) says nothing of
  // the disk; any other failure of it is the device's.
  base.observerChangement(() => {
    verifier().catch((echec: unknown) => constater(sansReponse(echec) ? "unverified" : "unreachable"));
  });
  let enCours = false;
  let arrete = false;

  return {
    verifier,
    verifierEnFond: () => {
      if (enCours || secours || arrete) return;
      enCours = true;
      verifier()
        .catch(() => undefined)
        .finally(() => {
          enCours = false;
        });
    },
    secours: () => secours,
    reessayer: (dossier, nom) => {
      const cause = useEtatFichierDonnees.getState().changement?.cause;
      if (cause === undefined) return Promise.resolve();
      secours = secourir(cause, dossier, nom);
      return secours;
    },
    arreter: () => {
      arrete = true;
      base.observerChangement(null);
    },
  };
}
