import { useState } from "react";
import type { Chapitre } from "@velmor/core/modeles";
import { chapitresSaisis, planIllisible } from "@velmor/core/planChapitres";
import { useDepots } from "../donnees/ContexteDepots";
import { Avis } from "../fondation/kit/Avis";
import { Bouton } from "../fondation/kit/Bouton";
import { EditeurPlan } from "../fondation/kit/EditeurPlan";
import { lignesPlan } from "../fondation/kit/lignesPlan";
import type { LignePlan } from "../fondation/kit/lignesPlan";
import { useAction } from "../fondation/useAction";

export interface ProprietesPanneauPlan {
  coursId: number;
  // Read once, when the tab opens: reloads do not rebuild the rows.
  chapitres: readonly Chapitre[];
  volume: number;
  recharger: () => Promise<void>;
}

export function PanneauPlan({ coursId, chapitres, volume, recharger }: ProprietesPanneauPlan) {
  const depots = useDepots();
  const enregistrement = useAction();
  const [lignes, setLignes] = useState<LignePlan[]>(() => lignesPlan(chapitres));

  const enregistrer = () => {
    const liste = chapitresSaisis(lignes);
    void enregistrement.executer(async () => {
      await depots.chapitres.remplacer(coursId, liste);
      await recharger();
    });
  };

  return (
    <EditeurPlan
      lignes={lignes}
      volume={volume}
      onLignes={setLignes}
      confirmerTotalJuste
      actions={
        <Bouton
          variante="pri"
          taille="xs"
          // Hours that are not a number would be saved as 0.
          disabled={enregistrement.enCours || planIllisible(lignes)}
          onClick={enregistrer}
        >
          {enregistrement.enCours ? "Enregistrement…" : "Enregistrer le plan"}
        </Bouton>
      }
    >
      {enregistrement.erreur !== null && (
        <Avis ton="attn" style={{ marginTop: 12 }}>
          {enregistrement.erreur}
        </Avis>
      )}
    </EditeurPlan>
  );
}
