import { useState } from "react";
import { separateurDetail } from "@velmor/core/expliquerEchec";
import { useLocation, useNavigate } from "react-router-dom";
import { useDepots } from "../donnees/ContexteDepots";
import { Bloc } from "../fondation/kit/Bloc";
import { useMaintenance } from "../fondation/ContexteMaintenance";
import type { Sauvegarde } from "../fondation/ServiceMaintenance";
import { messageErreur, useAction } from "../fondation/useAction";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { chooseOpenPath, chooseSavePath } from "../hote/hote";
import { DialogueScanQR } from "../mobile/DialogueScanQR";
import { noteDeLEtat, noterRestauration } from "../stockage/noteRestauration";
import { rechargerPage } from "../stockage/rechargerPage";
import { cleFrequenceSauvegarde, sonderDossierCopies } from "../stockage/sauvegardes";
import { exporterClasses, lireFichierPack, verserPack } from "./echangeMobile";
import type { FrequenceSauvegarde } from "./frequencesSauvegarde";
import { PanneauCopies } from "./PanneauCopies";
import { PanneauFichier } from "./PanneauFichier";
import { PanneauMobile } from "./PanneauMobile";
import {
  cheminSeanceImportee,
  texteClassesEnregistrees,
  texteCopieImpossible,
  texteCopieRestauree,
} from "./textesReglages";
import { useEtatFichier } from "./useEtatFichier";

const colonne = { display: "grid", gap: 16 } as const;

export function EcranReglages() {
  const maintenance = useMaintenance();
  const depots = useDepots();
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  const naviguer = useNavigate();
  const { state } = useLocation();
  const etat = useEtatFichier(maintenance, depots);
  const actionFichier = useAction();
  const actionMobile = useAction();
  const [armee, setArmee] = useState<string | null>(null);
  const [messageCopie, setMessageCopie] = useState<string | null>(() => noteDeLEtat(state));
  const [messageMobile, setMessageMobile] = useState<string | null>(null);
  const [scanner, setScanner] = useState(false);
  // A move or a restore closes the data file before the page reloads: a
  // loading still running then fails on it, and that is no news.
  const [fichierQuitte, setFichierQuitte] = useState(false);
  const erreurFichier = actionFichier.erreur ?? (actionFichier.enCours || fichierQuitte ? null : etat.erreur);
  // A move or a restore refused, or failed, leaves the page on this screen:
  // the panels' failures are news again.
  const quitterLeFichier = async (quitter: () => Promise<void>) => {
    setFichierQuitte(true);
    try {
      await quitter();
    } catch (echec) {
      setFichierQuitte(false);
      throw echec;
    }
  };

  const copier = () =>
    actionFichier.executer(async () => {
      setMessageCopie(null);
      // Probed first: the copy's own failure would name only a temporary file.
      const sonde = await sonderDossierCopies(maintenance.chemin);
      if (!sonde.ecrivable) {
        throw new Error(texteCopieImpossible(sonde.dossier) + separateurDetail + messageErreur(sonde.detail));
      }
      const chemin = await maintenance.sauvegarder();
      setMessageCopie(`Copie enregistrée : ${chemin}`);
      await etat.charger();
    });

  const choisirFrequence = (frequence: FrequenceSauvegarde) =>
    actionFichier.executer(async () => {
      await depots.reglages.definir(cleFrequenceSauvegarde, frequence);
      etat.definirFrequence(frequence);
    });

  const deplacer = () =>
    actionFichier.executer(async () => {
      const chemin = await chooseSavePath({
        defaultPath: "velmor.db",
        filters: [{ name: "Base Velmor", extensions: ["db"] }],
      });
      if (chemin === null) return;
      await quitterLeFichier(() => maintenance.deplacer(chemin));
      rechargerPage();
    });

  const restaurer = (copie: Sauvegarde) =>
    actionFichier.executer(async () => {
      await quitterLeFichier(() => maintenance.restaurer(copie));
      noterRestauration(texteCopieRestauree(copie));
      rechargerPage();
    });

  const verser = async (octets: Uint8Array) => {
    const issue = await verserPack(depots, octets);
    if (issue.statut === "deja") {
      setMessageMobile(issue.message);
      return;
    }
    await rafraichir(depots);
    if (issue.statut === "importee") naviguer(cheminSeanceImportee(issue.coursId, issue.seanceId));
    else setMessageMobile(issue.message);
  };

  const exporter = () =>
    actionMobile.executer(async () => {
      setMessageMobile(null);
      const nombre = await exporterClasses(depots);
      if (nombre !== null) setMessageMobile(texteClassesEnregistrees(nombre));
    });

  const importerFichier = () =>
    actionMobile.executer(async () => {
      setMessageMobile(null);
      const chemin = await chooseOpenPath({
        multiple: false,
        directory: false,
        filters: [{ name: "Pack Velmor", extensions: ["pack"] }],
      });
      if (chemin === null) return;
      await verser(await lireFichierPack(chemin));
    });

  const surPackQR = (octets: Uint8Array) => {
    setScanner(false);
    void actionMobile.executer(async () => {
      setMessageMobile(null);
      await verser(octets);
    });
  };

  return (
    <div>
      {scanner && <DialogueScanQR onPack={surPackQR} onFermer={() => setScanner(false)} />}
      <h1 style={{ marginBottom: 20 }}>Réglages et sauvegarde</h1>
      <div className="duo">
        <div style={colonne}>
          <PanneauFichier
            chemin={maintenance.chemin}
            statistiques={etat.statistiques}
            taille={etat.taille}
            occupe={actionFichier.enCours}
            onDeplacer={() => void deplacer()}
          />
          <PanneauCopies
            lu={etat.lu}
            copies={etat.copies}
            contenus={etat.contenus}
            dossierCopies={etat.dossierCopies}
            frequence={etat.frequence}
            occupe={actionFichier.enCours}
            erreur={erreurFichier}
            message={messageCopie}
            armee={armee}
            onCopier={() => void copier()}
            onFrequence={(f) => void choisirFrequence(f)}
            onArmer={setArmee}
            onRestaurer={(copie) => void restaurer(copie)}
          />
        </div>
        <div style={{ ...colonne, position: "sticky", top: 16 }}>
          <PanneauMobile
            occupe={actionMobile.enCours}
            erreur={actionMobile.erreur}
            message={messageMobile}
            onExporter={() => void exporter()}
            onScanner={() => setScanner(true)}
            onImporter={() => void importerFichier()}
          />
          <Bloc titre="Confidentialité">
            <p className="note" style={{ margin: 0 }}>
              Aucune donnée ne quitte cet appareil. Les noms d'étudiants et les absences sont des données personnelles :
              supprimez une classe archivée dès qu'elle ne vous sert plus.
            </p>
          </Bloc>
        </div>
      </div>
    </div>
  );
}
