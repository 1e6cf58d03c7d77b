import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { CadreDemarrage } from "./CadreDemarrage";

export interface ProprietesEcranVerrou {
  chemin: string;
  depuis: string;
  onForcer: () => void;
  onQuitter: () => void;
}

export function EcranVerrou({ chemin, depuis, onForcer, onQuitter }: ProprietesEcranVerrou) {
  return (
    <CadreDemarrage haut="10vh">
      <h1 style={{ marginBottom: 12 }}>velmor.db est déjà ouvert ailleurs</h1>
      <Bloc>
        <p className="note" style={{ marginTop: 0 }}>
          {"Le fichier "}
          <span className="num" style={{ fontSize: 12.5 }}>
            {chemin}
          </span>
          {` est verrouillé par une autre instance de Velmor (active depuis ${depuis}). C'est le cas si l'application est ouverte sur une autre machine via un dossier synchronisé — deux écritures simultanées peuvent corrompre la base.`}
        </p>
        <Avis ton="attn" style={{ marginBottom: 16 }}>
          Fermez l'application sur l'autre poste : cette page vérifie toutes les 10 secondes et s'ouvrira d'elle-même
          dès que le verrou est levé (après un plantage, il expire seul en 1 min 30 environ). Ne forcez l'ouverture que
          si vous êtes certain qu'aucune autre instance n'écrit.
        </Avis>
        <div style={{ display: "flex", flexDirection: "column", gap: 8 }}>
          <Bouton variante="pri" taille="bloc-large" onClick={onQuitter}>
            Quitter
          </Bouton>
          <Bouton variante="danger" taille="bloc-large" onClick={onForcer}>
            Ignorer le verrou et ouvrir quand même
          </Bouton>
        </div>
      </Bloc>
    </CadreDemarrage>
  );
}
