import { Avis } from "../fondation/kit/Avis";
import { Bouton } from "../fondation/kit/Bouton";

export interface ProprietesPiedFormulaire {
  // The failure of the last action, shown after its prefix.
  erreur: string | null;
  prefixe: string;
  margeErreur?: number;
  libelle: string;
  desactive: boolean;
  onValider: () => void;
  onAnnuler: () => void;
}

// The end of a record form: the failure notice, then "Annuler" and the button
// that writes, aligned to the right.
export function PiedFormulaire({
  erreur,
  prefixe,
  margeErreur = 12,
  libelle,
  desactive,
  onValider,
  onAnnuler,
}: ProprietesPiedFormulaire) {
  return (
    <>
      {erreur !== null && (
        <Avis ton="attn" style={{ marginBottom: margeErreur }}>
          {prefixe}
          {erreur}
        </Avis>
      )}
      <div style={{ display: "flex", justifyContent: "flex-end", gap: 8 }}>
        <Bouton variante="fant" onClick={onAnnuler}>
          Annuler
        </Bouton>
        <Bouton variante="pri" disabled={desactive} onClick={onValider}>
          {libelle}
        </Bouton>
      </div>
    </>
  );
}
