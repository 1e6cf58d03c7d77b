// What the data file and copies panels show, and its loading.

import { useCallback, useEffect, useRef, useState } from "react";
import type { ContenuSauvegarde } from "../donnees/BaseDonnees";
import type { Depots } from "../donnees/creerDepots";
import type { StatistiquesBase } from "../donnees/modeles";
import type { Sauvegarde, ServiceMaintenance } from "../fondation/ServiceMaintenance";
import { cleFrequenceSauvegarde } from "../stockage/sauvegardes";
import { estFrequence } from "./frequencesSauvegarde";
import type { FrequenceSauvegarde } from "./frequencesSauvegarde";

export interface EtatFichier {
  copies: Sauvegarde[];
  // Per copy name; null when the copy cannot be read.
  contenus: ReadonlyMap<string, ContenuSauvegarde | null>;
  statistiques: StatistiquesBase | null;
  taille: number | null;
  frequence: FrequenceSauvegarde;
  definirFrequence: (frequence: FrequenceSauvegarde) => void;
  charger: () => Promise<void>;
}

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
  const [copies, setCopies] = useState<Sauvegarde[]>([]);
  const [contenus, setContenus] = useState<ReadonlyMap<string, ContenuSauvegarde | null>>(new Map());
  const [statistiques, setStatistiques] = useState<StatistiquesBase | null>(null);
  const [taille, setTaille] = useState<number | null>(null);
  const [frequence, definirFrequence] = useState<FrequenceSauvegarde>("fermeture");
  // Only the latest loading publishes: an older one finishing late would
  // show a list without the copy just made.
  const derniere = useRef(0);

  const charger = useCallback(async () => {
    const numero = ++derniere.current;
    const [liste, comptes, octets, reglage] = await Promise.all([
      maintenance.listerSauvegardes(),
      maintenance.statistiques(),
      maintenance.taille(),
      depots.reglages.obtenir(cleFrequenceSauvegarde),
    ]);
    if (numero !== derniere.current) return;
    setCopies(liste);
    setStatistiques(comptes);
    setTaille(octets);
    if (estFrequence(reglage)) definirFrequence(reglage);
    const inspectes = await inspecterUneAUne(maintenance, liste);
    if (numero === derniere.current) setContenus(inspectes);
  }, [maintenance, depots]);

  useEffect(() => {
    // A failure of the first loading leaves the panels as they start.
    charger().catch(() => undefined);
  }, [charger]);

  return { copies, contenus, statistiques, taille, frequence, definirFrequence, charger };
}
