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
    restaurer: (sauvegarde) => restaurer(base, chemin, sauvegarde),
    deplacer: (nouveauChemin) => deplacer(base, nouveauChemin, chemin, liberer),
    statistiques: () => statistiquesBase(base),
    taille: () => taille(chemin),
  };
}
