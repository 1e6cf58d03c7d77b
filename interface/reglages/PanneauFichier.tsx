import type { StatistiquesBase } from "../donnees/statistiquesBase";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Champ } from "../fondation/kit/Champ";
import { ligneFichier } from "./textesReglages";

export interface ProprietesPanneauFichier {
  chemin: string;
  statistiques: StatistiquesBase | null;
  taille: number | null;
  occupe: boolean;
  onDeplacer: () => void;
}

export function PanneauFichier({ chemin, statistiques, taille, occupe, onDeplacer }: ProprietesPanneauFichier) {
  return (
    <Bloc titre="Fichier de données">
      <Champ label="Emplacement de velmor.db">
        <div style={{ display: "flex", gap: 8 }}>
          <input
            className="inp num"
            style={{ fontSize: 13, flex: 1 }}
            aria-label="Emplacement de velmor.db"
            readOnly
            value={chemin}
          />
          <Bouton variante="sec" disabled={occupe} onClick={onDeplacer}>
            Déplacer…
          </Bouton>
        </div>
      </Champ>
      {statistiques && (
        <p className="fin" style={{ margin: "10px 0 0" }}>
          {ligneFichier(statistiques, taille)}
        </p>
      )}
      <Avis ton="attn" style={{ marginTop: 14 }}>
        Sauvegarder = copier ce fichier. Si vous le placez dans un dossier synchronisé (Drive, iCloud), n'ouvrez
        l'application que sur une machine à la fois : un verrou vous avertira, mais deux écritures simultanées peuvent
        corrompre la base. Le déplacement laisse l'ancien fichier en place, par sécurité — supprimez-le vous-même une
        fois rassuré.
      </Avis>
    </Bloc>
  );
}
