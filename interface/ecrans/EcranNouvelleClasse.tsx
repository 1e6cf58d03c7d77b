import { useNavigate, useSearchParams } from "react-router-dom";
import { FormulaireClasse } from "./FormulaireClasse";
import { idDeRequete } from "./idDeRequete";

const pile = { display: "grid", gap: 16 } as const;

export function EcranNouvelleClasse() {
  const [requete] = useSearchParams();
  const naviguer = useNavigate();
  return (
    <div style={pile}>
      <h1>Nouvelle classe</h1>
      <FormulaireClasse
        etabDefaut={idDeRequete(requete.get("etab"))}
        onEnregistre={(id) => naviguer(`/classes/${id}/etudiants`)}
        onAnnuler={() => naviguer("/classes")}
      />
    </div>
  );
}
