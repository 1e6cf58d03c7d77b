import { useState } from "react";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Champ } from "../fondation/kit/Champ";
import { AvisRefus } from "./AvisRefus";
import { CadreDemarrage } from "./CadreDemarrage";
import type { Refus } from "./ouvrirFichierExistant";
import { useChoixFichier } from "./useChoixFichier";

export interface ProprietesEcranBienvenue {
  cheminPropose: string;
  onParcourir: () => Promise<string | null>;
  // Gives why the chosen file was refused, or null.
  onOuvrirExistant: () => Promise<Refus | null>;
  // Gives why the file at `chemin` cannot be the data file, or null.
  onCreer: (chemin: string) => Promise<string | null>;
}

// A relative path would put the lock, the data and the copies in three
// different folders.
export function estCheminAbsolu(chemin: string): boolean {
  return chemin.startsWith("/") || /^[A-Za-z]:[\\/]/.test(chemin) || chemin.startsWith("\\\\");
}

export function EcranBienvenue({ cheminPropose, onParcourir, onOuvrirExistant, onCreer }: ProprietesEcranBienvenue) {
  const [chemin, setChemin] = useState(cheminPropose);
  const [erreur, setErreur] = useState<string | null>(null);
  const saisi = chemin.trim();
  const existant = useChoixFichier(onOuvrirExistant);

  const parcourir = async () => {
    const choisi = await onParcourir().catch(() => null);
    if (choisi) {
      setChemin(choisi);
      setErreur(null);
    }
  };

  const creer = async () => {
    if (!estCheminAbsolu(saisi)) {
      setErreur(`Indiquez le chemin complet du fichier, par exemple ${cheminPropose}`);
      return;
    }
    setErreur(await onCreer(saisi));
  };

  return (
    <CadreDemarrage haut="6vh">
      <h1 style={{ fontSize: 38, marginBottom: 10 }}>
        Bienvenue dans <span className="stab stab-fort">Velmor</span>
      </h1>
      <p className="note" style={{ fontSize: 15, marginBottom: 28 }}>
        Toutes vos données tiennent dans un seul fichier. Choisissez où il vit — vous pourrez le déplacer plus tard
        depuis les réglages.
      </p>
      <Bloc titre="Étape 1 sur 3 · Le fichier">
        <Champ label="Emplacement" erreur={erreur ?? undefined}>
          <div style={{ display: "flex", gap: 8 }}>
            <input
              className="inp num"
              style={{ fontSize: 13 }}
              aria-label="Emplacement"
              value={chemin}
              onChange={(e) => {
                setChemin(e.target.value);
                setErreur(null);
              }}
            />
            <Bouton variante="sec" onClick={() => void parcourir()}>
              Parcourir…
            </Bouton>
          </div>
        </Champ>
        <p className="fin" style={{ marginBottom: 18 }}>
          Conseil : un dossier synchronisé (Drive, iCloud) vous donne une sauvegarde gratuite — à condition de n'ouvrir
          l'application que sur une machine à la fois.
        </p>
        {existant.refus && <AvisRefus refus={existant.refus} />}
        <div style={{ display: "flex", gap: 8 }}>
          <Bouton variante="sec" onClick={existant.choisir}>
            Ouvrir un fichier existant
          </Bouton>
          <Bouton
            variante="pri"
            style={{ flex: 1, justifyContent: "center", textAlign: "center" }}
            disabled={saisi === ""}
            onClick={() => void creer()}
          >
            Créer le velmor
          </Bouton>
        </div>
      </Bloc>
      <p className="fin" style={{ textAlign: "center", marginTop: 16 }}>
        Étapes suivantes : votre premier établissement, puis votre première classe — l'assistant de rentrée vous attend
        de l'autre côté.
      </p>
    </CadreDemarrage>
  );
}
