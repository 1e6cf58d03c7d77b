import { Bouton } from "../fondation/kit/Bouton";
import { messageErreur } from "../fondation/useAction";
import { AvisRefus } from "./AvisRefus";
import { CadreDemarrage } from "./CadreDemarrage";
import type { Refus } from "./ouvrirFichierExistant";
import { afficher } from "./racine";
import { useChoixFichier } from "./useChoixFichier";

export interface SortiesErreurFatale {
  // Gives why the chosen file was refused, or null.
  onAutreFichier: () => Promise<Refus | null>;
  onNouvelleBase: () => void;
  onQuitter: () => void;
}

// The file could not be opened: whatever the cause, the teacher can pick
// another file or start a new one, and is never left without a button.
export function PageErreurFatale({
  message,
  onAutreFichier,
  onNouvelleBase,
  onQuitter,
}: { message: string } & SortiesErreurFatale) {
  const { refus, choisir } = useChoixFichier(onAutreFichier);
  return (
    <CadreDemarrage haut="10vh">
      <h1>Impossible d'ouvrir velmor.db</h1>
      <p className="note">{message}</p>
      {refus && <AvisRefus refus={refus} />}
      <div style={{ display: "flex", flexDirection: "column", gap: 8 }}>
        <Bouton variante="pri" taille="bloc-large" onClick={choisir}>
          Ouvrir un autre fichier…
        </Bouton>
        <Bouton variante="sec" taille="bloc-large" onClick={onNouvelleBase}>
          Créer une nouvelle base…
        </Bouton>
        <Bouton variante="fant" taille="bloc-large" onClick={onQuitter}>
          Quitter
        </Bouton>
      </div>
    </CadreDemarrage>
  );
}

export function afficherErreurFatale(erreur: unknown, sorties: SortiesErreurFatale): void {
  afficher(<PageErreurFatale message={messageErreur(erreur)} {...sorties} />);
}
