// What the data file and copies panels show, and its loading.

import { useState } from "react";
import type { ContenuSauvegarde } from "../donnees/BaseDonnees";
import type { Depots } from "../donnees/creerDepots";
import type { StatistiquesBase } from "../donnees/statistiquesBase";
import type { Sauvegarde, ServiceMaintenance } from "../fondation/ServiceMaintenance";
import { useChargement } from "../fondation/useChargement";
import { cleFrequenceSauvegarde, sonderDossierCopies } from "../stockage/sauvegardes";
import type { DossierCopies } from "../stockage/sauvegardes";
import { estFrequence } from "./frequencesSauvegarde";
import type { FrequenceSauvegarde } from "./frequencesSauvegarde";

export interface EtatFichier {
  // Whether a first loading has landed: until then the panels claim nothing.
  lu: boolean;
  copies: Sauvegarde[];
  // Per copy name; null when the copy cannot be read.
  contenus: ReadonlyMap<string, ContenuSauvegarde | null>;
  statistiques: StatistiquesBase | null;
  taille: number | null;
  // Null until a loading has probed it.
  dossierCopies: DossierCopies | null;
  frequence: FrequenceSauvegarde;
  definirFrequence: (frequence: FrequenceSauvegarde) => void;
  charger: () => Promise<void>;
  // Failure of the latest loading, until one succeeds.
  erreur: string | null;
}

interface FichierLu {
  copies: Sauvegarde[];
  contenus: ReadonlyMap<string, ContenuSauvegarde | null>;
  statistiques: StatistiquesBase;
  taille: number | null;
  dossierCopies: DossierCopies;
  frequence: FrequenceSauvegarde | null;
}

const aucunContenu: ReadonlyMap<string, ContenuSauvegarde | null> = new Map();

async function inspecterUneAUne(
  maintenance: ServiceMaintenance,
  copies: readonly Sauvegarde[],
): Promise<Map<string, ContenuSauvegarde | null>> {
  const contenus = new Map<string, ContenuSauvegarde | null>();
  for (const copie of copies) {
    contenus.set(copie.nom, await maintenance.inspecter(copie).catch(() => null));
  }
  return contenus;
}

export function useEtatFichier(maintenance: ServiceMaintenance, depots: Depots): EtatFichier {
  // Only the latest loading publishes: an older one finishing late would
  // show a list without the copy just made.
  const { donnees, erreur, recharger } = useChargement<FichierLu>(
    async (publier) => {
      const [dossierCopies, liste, statistiques, taille, reglage] = await Promise.all([
        sonderDossierCopies(maintenance.chemin),
        maintenance.listerSauvegardes().then(
          (copies) => ({ copies }),
          (echec: unknown) => ({ echec }),
        ),
        maintenance.statistiques(),
        maintenance.taille(),
        depots.reglages.obtenir(cleFrequenceSauvegarde),
      ]);
      // A folder that cannot be written may not be listed either (a file in
      // its place, a parent where it cannot be made): the panel says why.
      if ("echec" in liste && dossierCopies.ecrivable) throw liste.echec;
      const copies = "copies" in liste ? liste.copies : [];
      const lu = { copies, statistiques, taille, dossierCopies, frequence: estFrequence(reglage) ? reglage : null };
      // The list shows at once; each copy keeps its former contents until
      // all of them have been inspected again.
      publier((avant) => ({ ...lu, contenus: avant?.contenus ?? aucunContenu }));
      return { ...lu, contenus: await inspecterUneAUne(maintenance, copies) };
    },
    [maintenance, depots],
  );
  // The teacher's choice, once made, over the stored setting.
  const [choisie, definirFrequence] = useState<FrequenceSauvegarde | null>(null);

  return {
    lu: donnees !== null,
    copies: donnees?.copies ?? [],
    contenus: donnees?.contenus ?? aucunContenu,
    statistiques: donnees?.statistiques ?? null,
    taille: donnees?.taille ?? null,
    dossierCopies: donnees?.dossierCopies ?? null,
    frequence: choisie ?? donnees?.frequence ?? "fermeture",
    definirFrequence,
    charger: recharger,
    erreur,
  };
}
