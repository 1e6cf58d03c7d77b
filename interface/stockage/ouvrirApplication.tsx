import type { ReactNode } from "react";
import { chooseSavePath, currentHostWindow, makeDirectory, parentDirectory, pathExists } from "../hote/hote";
import { maintenant } from "@velmor/core/horloge";
import { ouvrirBase } from "../donnees/BaseDonnees";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import { creerDepots } from "../donnees/creerDepots";
import { Application } from "../fondation/Application";
import { FournisseurGardeSortie } from "../fondation/ContexteGardeSortie";
import { FournisseurMaintenance } from "../fondation/ContexteMaintenance";
import { useEtatFichierDonnees } from "../fondation/etatFichierDonnees";
import { texteEcritureRefuseeVerrouPris } from "../fondation/textesFichierDonnees";
import { creerGardeSortie } from "../fondation/gardeSortie";
import { causeEchec, texteEchec } from "@velmor/core/expliquerEchec";
import { creerGestionnaireFermeture } from "./creerGestionnaireFermeture";
import { creerServiceMaintenance } from "./creerServiceMaintenance";
import { memoriserEmplacement } from "./emplacement";
import { lireNoteRestauration } from "./noteRestauration";
import { refusFichierVelmor } from "./fichierVelmor";
import { filtreBase, ouvrirFichierExistant } from "./ouvrirFichierExistant";
import { rechargerPage } from "./rechargerPage";
import { afficher } from "./racine";
import { cleFrequenceSauvegarde, sauvegardeQuotidienne, sauvegarder } from "./sauvegardes";
import { nettoyerTemporaires } from "./nettoyerTemporaires";
import { nomDeSecours, surveillerFichier } from "./surveillerFichier";
import type { Surveillance } from "./surveillerFichier";
import { prendreVerrou } from "./verrou";
import type { Battement, Liberer } from "./verrou";
import { Routeur } from "../fondation/Routeur";

// A folder that refuses the lock file may still hold a file that can be
// read: it opens, said to be read-only, since nothing can be written there.
async function prendreVerrouSiPossible(
  chemin: string,
  battement: Battement,
): Promise<{ liberer: Liberer; refus: unknown }> {
  try {
    return { liberer: await prendreVerrou(chemin, battement), refus: null };
  } catch (echec) {
    const cause = causeEchec(texteEchec(echec));
    if (cause !== "acces-refuse" && cause !== "lecture-seule") throw echec;
    return { liberer: async () => undefined, refus: echec };
  }
}

// Shown by the frame until the teacher has read it; the close then ends.
function attendreLecture(echecCopie: string | null): Promise<void> {
  return new Promise((fin) => useEtatFichierDonnees.setState({ fermeture: { echecCopie, fermer: () => fin() } }));
}

// `contenu` is what the frame shows: the routed screens.
export async function ouvrirApplication(chemin: string, contenu: ReactNode): Promise<void> {
  const dossier = await parentDirectory(chemin);
  if (!(await pathExists(dossier))) await makeDirectory(dossier, { recursive: true });
  const battement: Battement = { verifierFichier: null };
  const { liberer, refus: refusVerrou } = await prendreVerrouSiPossible(chemin, battement);
  let surveillance: Surveillance | null = null;
  try {
    // Once the file is ours: what a killed copy left there is no one's. Its
    // temporary names are never the data file's own, so the clean-up runs
    // while the file opens.
    const [base] = await Promise.all([ouvrirBase(chemin), nettoyerTemporaires(chemin).catch(() => undefined)]);
    const etat = await base.db.etat();
    if (refusVerrou !== null && !etat.readonly) throw refusVerrou;
    surveillance = surveillerFichier(base, chemin);
    const surveillee = surveillance;
    battement.verifierFichier = surveillee.verifierEnFond;
    battement.fichierChange = () => surveillee.secours() !== null;
    battement.verrouPris = () => {
      base.refuserEcritures(texteEcritureRefuseeVerrouPris);
      useEtatFichierDonnees.setState({ verrouPris: true });
    };
    // Reopened after the file changed under the page before (a reload, a
    // page process that died): the host saved what it held, and the frame
    // says where before anything else.
    const avant = etat.rescuedBefore;
    useEtatFichierDonnees.setState({
      changement: avant === null ? null : { cause: avant.cause, copie: avant.copy, echecCopie: null },
      verrouPris: false,
      lectureSeule: etat.readonly,
      fermeture: null,
      issues: {
        // Closed first: opening the path again waits for a changed file's
        // rescue copy, and the teacher chose to go on without it.
        ouvrirTelQuel: () => {
          void base.db
            .close()
            .catch(() => undefined)
            .finally(rechargerPage);
        },
        continuerSurCopie: async (copie) => {
          const refus = await refusFichierVelmor(copie);
          if (refus !== null) return refus.texte;
          await memoriserEmplacement(copie);
          rechargerPage();
          return null;
        },
        ouvrirAutre: async () => (await ouvrirFichierExistant())?.raison ?? null,
        reessayerSecours: () => surveillee.reessayer(),
        secourirAilleurs: async () => {
          const cible = await chooseSavePath({ defaultPath: nomDeSecours(maintenant()), filters: [filtreBase] });
          if (cible === null) return;
          // The name the teacher typed, in the folder chosen.
          await surveillee.reessayer(await parentDirectory(cible), cible.slice(cible.lastIndexOf("/") + 1));
        },
      },
    });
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
        secourir: async () => {
          await surveillee.verifier().catch(() => undefined);
          const secours = surveillee.secours();
          await secours?.catch(() => undefined);
          return secours !== null;
        },
        attendreLecture,
        liberer: async () => {
          surveillee.arreter();
          await liberer();
        },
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
    surveillance?.arreter();
    await liberer();
    throw erreur;
  }
}
