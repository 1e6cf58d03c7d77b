import { inspecterFichier } from "../donnees/BaseDonnees";
import type { BaseDonnees } from "../donnees/BaseDonnees";
import { statistiquesBase } from "../donnees/statistiquesBase";
import { deplacer } from "./deplacer";
import { restaurer } from "./restaurer";
import { listerSauvegardes, sauvegarder } from "./sauvegardes";
import { taille } from "./taille";
import type { ServiceMaintenance } from "../fondation/ServiceMaintenance";
import type { Liberer } from "./verrou";

// `liberer` gives back the lock of `chemin`, which a move leaves behind.
export function creerServiceMaintenance(base: BaseDonnees, chemin: string, liberer: Liberer): ServiceMaintenance {
  return {
    chemin,
    sauvegarder: () => sauvegarder(base, chemin),
    listerSauvegardes: () => listerSauvegardes(chemin),
    inspecter: (sauvegarde) => inspecterFichier(sauvegarde.chemin),
    // Both replace or take away the file, which another instance may hold now.
    restaurer: async (sauvegarde) => {
      base.controlerEcriture();
      await restaurer(base, chemin, sauvegarde);
    },
    deplacer: async (nouveauChemin) => {
      base.controlerEcriture();
      await deplacer(base, nouveauChemin, chemin, liberer);
    },
    statistiques: () => statistiquesBase(base),
    taille: () => taille(chemin),
  };
}
