import { create } from "zustand";
import type { Classe, Etablissement, ResumeCours } from "@velmor/core/modeles";
import type { Depots } from "../donnees/creerDepots";
import type { StatistiquesCours } from "../donnees/depots/DepotSeances";
import { messageErreur } from "./useAction";

export interface EtatApplication {
  charge: boolean;
  etablissements: Etablissement[];
  classes: Classe[];
  cours: ResumeCours[];
  effectifs: Map<number, number>;
  statistiques: Map<number, StatistiquesCours>;
  // Message of the latest refresh's failure, until one lands: the lists
  // are then those of the last refresh that succeeded.
  erreurLecture: string | null;
  rafraichir: (depots: Depots) => Promise<void>;
}

export type ListesApplication = Omit<EtatApplication, "rafraichir">;

export function listesVides(): ListesApplication {
  return {
    charge: false,
    etablissements: [],
    classes: [],
    cours: [],
    effectifs: new Map(),
    statistiques: new Map(),
    erreurLecture: null,
  };
}

// Refreshes may overlap. Each is numbered when it starts, and one only lands
// when no refresh started after it has landed already, so a slow refresh
// holding older lists never overwrites newer ones. The numbers live here,
// not in useChargement: refreshes are asked by every screen and awaited by
// its writes, for the one store of the page, whichever screen is still shown.
let derniereDemarree = 0;
let derniereAppliquee = 0;
let derniereEchouee = 0;

export const useEtatApplication = create<EtatApplication>()((set, get) => ({
  ...listesVides(),
  rafraichir: async (depots) => {
    const numero = ++derniereDemarree;
    const lu = await Promise.all([
      depots.etablissements.lister(),
      depots.classes.lister(),
      depots.cours.lister(),
      depots.classes.compterEtudiants(),
      depots.seances.statistiques(),
    ]).catch((echec: unknown) => {
      // The lists stay; the failure is said, unless a newer refresh landed.
      if (numero > derniereAppliquee) {
        derniereEchouee = Math.max(derniereEchouee, numero);
        set({ erreurLecture: messageErreur(echec) });
      }
      throw echec;
    });
    if (numero < derniereAppliquee) return;
    derniereAppliquee = numero;
    const [etablissements, classes, cours, effectifs, statistiques] = lu;
    // An older refresh landing after a newer one failed does not make the
    // lists current again.
    const erreurLecture = numero > derniereEchouee ? null : get().erreurLecture;
    set({ charge: true, etablissements, classes, cours, effectifs, statistiques, erreurLecture });
  },
}));

// For tests: the store as the page finds it when the script loads.
export function reinitialiserEtatApplication(): void {
  useEtatApplication.setState(listesVides());
}
