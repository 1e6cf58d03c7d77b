// The start-up decision: which data file, and whether it can simply be
// opened or one of the three start-up screens must show first.

import { formatDistance } from "date-fns";
import { fr } from "date-fns/locale";
import type { ReactNode } from "react";
import { maintenant } from "@velmor/core/horloge";
import { chooseSavePath, pathExists } from "../hote/hote";
import { schemasDesMigrations } from "../donnees/schemaDesMigrations";
import { afficherErreurFatale } from "./afficherErreurFatale";
import { EcranBienvenue } from "./EcranBienvenue";
import { EcranIntrouvable } from "./EcranIntrouvable";
import { EcranVerrou } from "./EcranVerrou";
import { cheminCourant, cheminParDefaut, memoriserEmplacement } from "./emplacement";
import { refusFichierVelmor } from "./fichierVelmor";
import { minuterie } from "./minuterie";
import { ouvrirApplication } from "./ouvrirApplication";
import { filtreBase, ouvrirFichierExistant } from "./ouvrirFichierExistant";
import { quitter } from "./quitter";
import { afficher } from "./racine";
import { lireInstant, lireVerrouEtranger } from "./verrou";
import type { Verrou } from "./verrou";

export const periodeVerification = 10000;
export const texteDureeInconnue = "une durée inconnue";
export const texteEmplacementPris =
  "Un fichier existe déjà à cet emplacement et ce n'est pas une base Velmor : choisissez un autre emplacement.";

export function texteDepuis(verrou: Verrou): string {
  const debut = lireInstant(verrou.ouvertA) ?? lireInstant(verrou.battement);
  return debut === null ? texteDureeInconnue : formatDistance(debut, maintenant(), { locale: fr });
}

const quitterFenetre = () => void quitter().catch(() => undefined);

interface Passage {
  // The first pass of a start: a missing file at the default place is the
  // first run.
  premier?: boolean;
  // The teacher asked for this file to be made where it is missing.
  creation?: boolean;
  // The lock the teacher chose to ignore, by its instance token.
  jetonIgnore?: string;
}

class Demarrage {
  private occupe = false;
  // Known once the start has asked for it; the fatal page may come first.
  private defaut: string | null = null;

  constructor(private readonly contenu: ReactNode) {}

  async commencer(): Promise<void> {
    // What the file will be checked against is built while the start reads.
    void schemasDesMigrations().catch(() => undefined);
    const [chemin, defaut] = await Promise.all([cheminCourant(), cheminParDefaut()]);
    this.defaut = defaut;
    await this.decider(chemin, { premier: true });
  }

  // Every path to an opening goes through here, so that a file that vanished
  // or was taken meanwhile is never opened blind.
  async decider(chemin: string, passage: Passage): Promise<void> {
    // Both only read: asked together, they cost one wait at the start.
    const [existe, verrou] = await Promise.all([
      passage.creation ? true : pathExists(chemin),
      lireVerrouEtranger(chemin),
    ]);
    if (!existe) {
      if (passage.premier && chemin === this.defaut) return this.bienvenue(chemin);
      return this.introuvable(chemin);
    }
    if (verrou && verrou.jeton !== passage.jetonIgnore) return this.verrouille(chemin, verrou);
    await ouvrirApplication(chemin, this.contenu);
  }

  // Whatever failed, the page keeps a way out: another file, or a new one.
  fatale(erreur: unknown): void {
    afficherErreurFatale(erreur, {
      onAutreFichier: ouvrirFichierExistant,
      onNouvelleBase: () =>
        void this.lancer(async () => {
          this.defaut ??= await cheminParDefaut();
          this.bienvenue(this.defaut);
        }),
      onQuitter: quitterFenetre,
    });
  }

  // One action of the start-up screens at a time: a double click opens once.
  // Gives what the action gives; a failure ends on the fatal page.
  private async lancer<T>(action: () => Promise<T>): Promise<T | null> {
    if (this.occupe) return null;
    this.occupe = true;
    try {
      return await action();
    } catch (erreur) {
      this.fatale(erreur);
      return null;
    } finally {
      this.occupe = false;
    }
  }

  // A file already at the place typed is opened only if it is a Velmor file:
  // the pointer is not written for one that would fail to open.
  private async creer(chemin: string): Promise<string | null> {
    if (await pathExists(chemin)) {
      const refus = await refusFichierVelmor(chemin);
      if (refus !== null) return `${texteEmplacementPris} ${refus.texte}`;
    }
    await memoriserEmplacement(chemin);
    await this.decider(chemin, { creation: true });
    return null;
  }

  private bienvenue(defaut: string): void {
    afficher(
      <EcranBienvenue
        cheminPropose={defaut}
        onParcourir={() => chooseSavePath({ defaultPath: "velmor.db", filters: [filtreBase] })}
        onOuvrirExistant={ouvrirFichierExistant}
        onCreer={(chemin) => this.lancer(() => this.creer(chemin))}
      />,
    );
  }

  private introuvable(chemin: string): void {
    afficher(
      <EcranIntrouvable
        cheminAttendu={chemin}
        onLocaliser={ouvrirFichierExistant}
        onCreer={() => void this.lancer(() => this.decider(chemin, { creation: true }))}
        onQuitter={quitterFenetre}
      />,
    );
  }

  private verrouille(chemin: string, verrou: Verrou): void {
    let actif = true;
    let lecture = false;
    const arreterMinuterie = minuterie().repeter(() => {
      if (!actif || lecture) return;
      lecture = true;
      lireVerrouEtranger(chemin)
        .then(
          (encore) => {
            if (!actif || encore !== null) return;
            arreter();
            void this.lancer(() => this.decider(chemin, {}));
          },
          // The existence check failed: try again at the next tick.
          () => undefined,
        )
        .finally(() => {
          lecture = false;
        });
    }, periodeVerification);
    const arreter = () => {
      actif = false;
      arreterMinuterie();
    };
    afficher(
      <EcranVerrou
        chemin={chemin}
        depuis={texteDepuis(verrou)}
        onForcer={() => {
          arreter();
          void this.lancer(() => this.decider(chemin, { jetonIgnore: verrou.jeton }));
        }}
        onQuitter={() => {
          arreter();
          quitterFenetre();
        }}
      />,
    );
  }
}

// `contenu` is what the open application shows in its frame. Never fails:
// a failure shows the fatal page, with its ways out.
export async function demarrer(contenu: ReactNode): Promise<void> {
  const demarrage = new Demarrage(contenu);
  await demarrage.commencer().catch((erreur: unknown) => demarrage.fatale(erreur));
}
