import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";

export interface ProprietesPanneauMobile {
  occupe: boolean;
  erreur: string | null;
  message: string | null;
  onExporter: () => void;
  onScanner: () => void;
  onImporter: () => void;
}

export function PanneauMobile({ occupe, erreur, message, onExporter, onScanner, onImporter }: ProprietesPanneauMobile) {
  return (
    <Bloc titre="Appareil mobile">
      <p className="note" style={{ margin: "0 0 14px" }}>
        Le téléphone ne sert qu'à l'appel. Envoyez-lui vos classes en début de semestre ; après chaque cours, versez la
        séance reçue au velmor.
      </p>
      <div style={{ display: "grid", gap: 8 }}>
        <Bouton variante="pri" taille="bloc-large" disabled={occupe} onClick={onExporter}>
          Exporter les classes vers le téléphone
        </Bouton>
        <Bouton variante="sec" taille="bloc-large" disabled={occupe} onClick={onScanner}>
          Scanner un QR du téléphone…
        </Bouton>
        <Bouton variante="sec" taille="bloc-large" disabled={occupe} onClick={onImporter}>
          Importer une séance (.pack)
        </Bouton>
      </div>
      {erreur !== null && (
        <Avis ton="attn" style={{ marginTop: 10 }}>
          {erreur}
        </Avis>
      )}
      {message !== null && (
        <Avis ton="ok" aria-live="polite" style={{ marginTop: 10 }}>
          {message}
        </Avis>
      )}
    </Bloc>
  );
}
