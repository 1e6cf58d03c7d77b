import type { ReactNode } from "react";
import { currentHostWindow, makeDirectory, parentDirectory, pathExists } from "../hote/hote";
import { ouvrirBase } from "../donnees/BaseDonnees";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import { creerDepots } from "../donnees/creerDepots";
import { Application } from "../fondation/Application";
import { FournisseurGardeSortie } from "../fondation/ContexteGardeSortie";
import { FournisseurMaintenance } from "../fondation/ContexteMaintenance";
import { creerGardeSortie } from "../fondation/gardeSortie";
import { creerGestionnaireFermeture } from "./creerGestionnaireFermeture";
import { creerServiceMaintenance } from "./creerServiceMaintenance";
import { lireNoteRestauration } from "./noteRestauration";
import { afficher } from "./racine";
import { cleFrequenceSauvegarde, sauvegardeQuotidienne, sauvegarder } from "./sauvegardes";
import { nettoyerTemporaires } from "./nettoyerTemporaires";
import { prendreVerrou } from "./verrou";
import { Routeur } from "../fondation/Routeur";

// `contenu` is what the frame shows: the routed screens.
export async function ouvrirApplication(chemin: string, contenu: ReactNode): Promise<void> {
  const dossier = await parentDirectory(chemin);
  if (!(await pathExists(dossier))) await makeDirectory(dossier, { recursive: true });
  const liberer = await prendreVerrou(chemin);
  try {
    // Once the file is ours: what a killed copy left there is no one's. Its
    // temporary names are never the data file's own, so the clean-up runs
    // while the file opens.
    const [base] = await Promise.all([ouvrirBase(chemin), nettoyerTemporaires(chemin).catch(() => undefined)]);
    const depots = creerDepots(base);
    const service = creerServiceMaintenance(base, chemin, liberer);
    const lireFrequence = () => depots.reglages.obtenir(cleFrequenceSauvegarde);
    if (((await lireFrequence()) ?? "fermeture") === "quotidienne") {
      await sauvegardeQuotidienne(base, chemin).catch(() => undefined);
    }
    // Back from a restore, the page opens on the settings screen, which says
    // which copy it put in place.
    const restauree = lireNoteRestauration();
    const entree = restauree === null ? "/" : { pathname: "/reglages", state: { restauree } };
    const fenetre = currentHostWindow();
    const garde = creerGardeSortie();
    await fenetre.onCloseRequested(
      creerGestionnaireFermeture({
        confirmerSortie: () => garde.confirmerSortie(),
        lireFrequence,
        sauvegarder: () => sauvegarder(base, chemin),
        liberer,
        detruire: () => fenetre.destroy(),
      }),
    );
    // The start benchmark reads it back: the start-up's reads are answered.
    performance.mark("velmor:lectures");
    afficher(
      <FournisseurDepots depots={depots}>
        <FournisseurMaintenance service={service}>
          <FournisseurGardeSortie garde={garde}>
            <Routeur initialEntries={[entree]}>
              <Application>{contenu}</Application>
            </Routeur>
          </FournisseurGardeSortie>
        </FournisseurMaintenance>
      </FournisseurDepots>,
    );
  } catch (erreur) {
    // A file that failed to open is not held: a lock left beating would
    // show the locked screen at the next start.
    await liberer();
    throw erreur;
  }
}
