import { useNavigate, useParams } from "react-router-dom";
import { useDepots } from "../donnees/ContexteDepots";
import { Avis } from "../fondation/kit/Avis";
import { useChargement } from "../fondation/useChargement";
import { FormulaireEtablissement } from "./FormulaireEtablissement";

const pile = { display: "grid", gap: 16 } as const;

export function EcranEtablissement() {
  const { id } = useParams();
  const depots = useDepots();
  const naviguer = useNavigate();
  // Tagged with its id: the record of the previous route is not this one's.
  const chargement = useChargement(
    async () => ({ id, etablissement: id === undefined ? null : await depots.etablissements.obtenir(Number(id)) }),
    [depots, id],
  );

  const versClasses = () => naviguer("/classes");
  // The creation form reads nothing: it shows at once.
  const lu = id === undefined ? { etablissement: null } : chargement.donnees?.id === id ? chargement.donnees : null;
  if (!lu) {
    return chargement.erreur === null ? null : (
      <Avis ton="attn" role="alert">
        Échec du chargement de l'établissement : {chargement.erreur}
      </Avis>
    );
  }
  const { etablissement } = lu;

  return (
    <div style={pile}>
      <h1>{etablissement ? etablissement.nom : "Nouvel établissement"}</h1>
      <FormulaireEtablissement
        key={etablissement?.id ?? "nouveau"}
        init={etablissement}
        onEnregistre={versClasses}
        onAnnuler={versClasses}
      />
    </div>
  );
}
