import type { ValeursEtablissement } from "../donnees/depots/DepotEtablissements";
import { Bloc } from "../fondation/kit/Bloc";
import { premiereLigneEntete } from "./valeursEtablissement";

export function ApercuEntete({ valeurs }: { valeurs: ValeursEtablissement }) {
  return (
    <Bloc titre="Aperçu de l'en-tête PDF">
      <div className="apercu-entete">
        <div style={{ fontWeight: 700, fontSize: 14 }}>{premiereLigneEntete(valeurs)}</div>
        {valeurs.mention !== "" && (
          <div className="note" style={{ marginTop: 2 }}>
            {valeurs.mention}
          </div>
        )}
        <hr style={{ border: 0, borderTop: "1px solid var(--trait)", margin: "10px 0" }} />
        <span className="lab">Velmor de texte</span>
        <div className="note" style={{ marginTop: 4 }}>
          Matière · Classe · Semestre · Enseignant
        </div>
      </div>
      <p className="fin" style={{ marginTop: 12 }}>
        Chaque école a sa présentation. Ce bloc est le seul endroit à ajuster si la vôtre est tatillonne sur la forme.
      </p>
    </Bloc>
  );
}
