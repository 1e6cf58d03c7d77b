// The start-up decision: which data file, and whether it can simply be
// opened or one of the three start-up screens must show first.

import { formatDistance } from "date-fns";
import { fr } from "date-fns/locale";
import type { ReactNode } from "react";
import { maintenant } from "@velmor/core/horloge";
import { chooseOpenPath, chooseSavePath, pathExists } from "../hote/hote";
import type { FiltreDialogue } from "../hote/commandes";
import { afficherErreurFatale } from "./afficherErreurFatale";
import { EcranBienvenue } from "./EcranBienvenue";
import { EcranIntrouvable } from "./EcranIntrouvable";
import { EcranVerrou } from "./EcranVerrou";
import { cheminCourant, cheminParDefaut, memoriserEmplacement } from "./emplacement";
import { minuterie } from "./minuterie";
import { ouvrirApplication } from "./ouvrirApplication";
import { quitter } from "./quitter";
import { afficher } from "./racine";
import { rechargerPage } from "./rechargerPage";
import { lireInstant, lireVerrouEtranger } from "./verrou";
import type { Verrou } from "./verrou";

export const periodeVerification = 10000;
export const texteDureeInconnue = "une durée inconnue";

const filtreBase: FiltreDialogue = { name: "Base Velmor", extensions: ["db"] };

export function texteDepuis(verrou: Verrou): string {
  const debut = lireInstant(verrou.ouvertA) ?? lireInstant(verrou.battement);
  return debut === null ? texteDureeInconnue : formatDistance(debut, maintenant(), { locale: fr });
}

export async function ouvrirFichierExistant(): Promise<void> {
  try {
    const chemin = await chooseOpenPath({ multiple: false, directory: false, filters: [filtreBase] });
    if (!chemin) return;
    await memoriserEmplacement(chemin);
  } catch {
    // The screen stays as it is.
    return;
  }
  rechargerPage();
}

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

  constructor(
    private readonly defaut: string,
    private readonly contenu: ReactNode,
  ) {}

  // Every path to an opening goes through here, so that a file that vanished
  // or was taken meanwhile is never opened blind.
  async decider(chemin: string, passage: Passage): Promise<void> {
    // Both only read: asked together, they cost one wait at the start.
    const [existe, verrou] = await Promise.all([
      passage.creation ? true : pathExists(chemin),
      lireVerrouEtranger(chemin),
    ]);
    if (!existe) {
      if (passage.premier && chemin === this.defaut) return this.bienvenue();
      return this.introuvable(chemin);
    }
    if (verrou && verrou.jeton !== passage.jetonIgnore) return this.verrouille(chemin, verrou);
    await ouvrirApplication(chemin, this.contenu);
  }

  // One action of the start-up screens at a time: a double click opens once.
  private lancer(action: () => Promise<void>): void {
    if (this.occupe) return;
    this.occupe = true;
    action()
      .catch(afficherErreurFatale)
      .finally(() => {
        this.occupe = false;
      });
  }

  private bienvenue(): void {
    afficher(
      <EcranBienvenue
        cheminPropose={this.defaut}
        onParcourir={() => chooseSavePath({ defaultPath: "velmor.db", filters: [filtreBase] })}
        onOuvrirExistant={() => void ouvrirFichierExistant()}
        onCreer={(chemin) =>
          this.lancer(async () => {
            await memoriserEmplacement(chemin);
            await this.decider(chemin, { creation: true });
          })
        }
      />,
    );
  }

  private introuvable(chemin: string): void {
    afficher(
      <EcranIntrouvable
        cheminAttendu={chemin}
        onLocaliser={() => void ouvrirFichierExistant()}
        onCreer={() => this.lancer(() => this.decider(chemin, { creation: true }))}
        onQuitter={() => void quitter().catch(() => undefined)}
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
            this.lancer(() => this.decider(chemin, {}));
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
          this.lancer(() => this.decider(chemin, { jetonIgnore: verrou.jeton }));
        }}
        onQuitter={() => {
          arreter();
          void quitter().catch(() => undefined);
        }}
      />,
    );
  }
}

// `contenu` is what the open application shows in its frame.
export async function demarrer(contenu: ReactNode): Promise<void> {
  const [chemin, defaut] = await Promise.all([cheminCourant(), cheminParDefaut()]);
  await new Demarrage(defaut, contenu).decider(chemin, { premier: true });
}
