import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { AvisRefus } from "./AvisRefus";
import { CadreDemarrage } from "./CadreDemarrage";
import type { Refus } from "./ouvrirFichierExistant";
import { useChoixFichier } from "./useChoixFichier";

export interface ProprietesEcranIntrouvable {
  cheminAttendu: string;
  // Gives why the chosen file was refused, or null.
  onLocaliser: () => Promise<Refus | null>;
  onCreer: () => void;
  onQuitter: () => void;
}

export function EcranIntrouvable({ cheminAttendu, onLocaliser, onCreer, onQuitter }: ProprietesEcranIntrouvable) {
  const { refus, choisir } = useChoixFichier(onLocaliser);
  return (
    <CadreDemarrage haut="10vh">
      <h1 style={{ marginBottom: 12 }}>velmor.db introuvable</h1>
      <Bloc>
        <p className="note" style={{ marginTop: 0 }}>
          {"Le fichier attendu à "}
          <span className="num" style={{ fontSize: 12.5 }}>
            {cheminAttendu}
          </span>
          {
            " n'existe plus — déplacé, renommé, ou sur un disque non monté. Vos données ne sont pas perdues : retrouvez le fichier, ou repartez d'une base neuve en toute connaissance de cause."
          }
        </p>
        {refus && <AvisRefus refus={refus} />}
        <div style={{ display: "flex", flexDirection: "column", gap: 8 }}>
          <Bouton variante="pri" taille="bloc-large" onClick={choisir}>
            Localiser velmor.db…
          </Bouton>
          <Bouton variante="sec" taille="bloc-large" onClick={onCreer}>
            Créer une nouvelle base vide à cet emplacement
          </Bouton>
          <Bouton variante="fant" taille="bloc-large" onClick={onQuitter}>
            Quitter
          </Bouton>
        </div>
      </Bloc>
    </CadreDemarrage>
  );
}
