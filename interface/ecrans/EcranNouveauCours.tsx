import { useNavigate, useSearchParams } from "react-router-dom";
import { FormulaireCours } from "./FormulaireCours";
import { idDeRequete } from "./idDeRequete";

const pile = { display: "grid", gap: 16 } as const;

export function EcranNouveauCours() {
  const [requete] = useSearchParams();
  const naviguer = useNavigate();
  return (
    <div style={pile}>
      <h1>Nouveau cours</h1>
      <FormulaireCours
        etabDefaut={idDeRequete(requete.get("etab"))}
        classeDefaut={idDeRequete(requete.get("classe"))}
        onEnregistre={(id) => naviguer(`/cours/${id}/inscrits`)}
        onAnnuler={() => naviguer("/classes")}
      />
    </div>
  );
}
