import { useCallback, useEffect, useRef, useState } from "react";
import type { DependencyList } from "react";
import { messageErreur } from "./useAction";
import { useDernier } from "./useDernier";

export interface Chargement<T> {
  // The last answer that landed, kept while the next load runs; null before.
  donnees: T | null;
  // Message of the latest load's failure, until a load succeeds.
  erreur: string | null;
  enCours: boolean;
  // One more load, for a screen's own writes: it rejects on failure so that
  // a caller running it through useAction shows the message too.
  recharger: () => Promise<void>;
  // The data changed in memory after a write of the screen's own that the
  // file took. A load already running read the file before that write: it
  // lands nowhere, and a new one is started in its place.
  modifier: (suivant: (avant: T) => T) => void;
}

// Lets a load show a first part before it ends (the copies before their
// contents); it lands only while its load is the latest, and builds on the
// data of its own key only (null after a change of key).
export type Publier<T> = (suivant: (avant: T | null) => T) => void;

interface Etat<T> {
  donnees: T | null;
  erreur: string | null;
  enCours: boolean;
  // The key's rank whose load gave `donnees`.
  rang: number;
}

// Runs `charger` when the component mounts and whenever `cle` changes.
// Loads may end out of order: only the latest one started lands, and none
// lands after the component is gone.
export function useChargement<T>(charger: (publier: Publier<T>) => Promise<T>, cle: DependencyList): Chargement<T> {
  const [etat, setEtat] = useState<Etat<T>>({ donnees: null, erreur: null, enCours: true, rang: 0 });
  const dernier = useRef(0);
  // Counts the keys the component went through.
  const rangCle = useRef(0);
  const chargerCourant = useDernier(charger);

  const recharger = useCallback(async () => {
    const numero = ++dernier.current;
    const rang = rangCle.current;
    const actuel = () => numero === dernier.current;
    setEtat((avant) => (avant.enCours ? avant : { ...avant, enCours: true }));
    const publier: Publier<T> = (suivant) => {
      if (actuel())
        setEtat((avant) => ({ ...avant, donnees: suivant(avant.rang === rang ? avant.donnees : null), rang }));
    };
    enVol.current += 1;
    try {
      const donnees = await chargerCourant.current(publier);
      if (actuel()) setEtat({ donnees, erreur: null, enCours: false, rang });
    } catch (echec) {
      if (actuel()) setEtat((avant) => ({ ...avant, erreur: messageErreur(echec), enCours: false }));
      throw echec;
    } finally {
      enVol.current -= 1;
    }
  }, [chargerCourant]);

  const enVol = useRef(0);
  const modifier = useCallback(
    (suivant: (avant: T) => T) => {
      setEtat((avant) => (avant.donnees === null ? avant : { ...avant, donnees: suivant(avant.donnees) }));
      if (enVol.current === 0) return;
      recharger().catch(() => undefined);
    },
    [recharger],
  );

  useEffect(() => {
    // The failure is kept in `erreur` for the screen to show.
    recharger().catch(() => undefined);
    return () => {
      // Unmounting, or a new key: whatever is still running lands nowhere,
      // and the next key's loads build on none of this one's data.
      dernier.current += 1;
      rangCle.current += 1;
    };
    // The key is the caller's, given like an effect's dependencies.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, cle);

  const { donnees, erreur, enCours } = etat;
  return { donnees, erreur, enCours, recharger, modifier };
}
