import { useNavigate, useParams } from "react-router-dom";
import { Bouton } from "../fondation/kit/Bouton";
import { libellesDistincts } from "../fondation/libellesDistincts";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { EditeurListeEtudiants } from "./EditeurListeEtudiants";

const pile = { display: "grid", gap: 16 } as const;

export function EcranEtudiantsClasse() {
  const { id } = useParams();
  const naviguer = useNavigate();
  const classes = useEtatApplication((e) => e.classes);
  const etablissements = useEtatApplication((e) => e.etablissements);
  const classe = classes.find((c) => c.id === Number(id));
  if (!classe) return null;
  const nomEtablissement = (etablissementId: number) => etablissements.find((e) => e.id === etablissementId)?.nom ?? "";
  const choix = libellesDistincts(
    classes,
    (c) => c.libelle,
    (c) => [c.anneeScolaire, nomEtablissement(c.etablissementId)],
  );
  const etablissement = etablissements.find((e) => e.id === classe.etablissementId);

  return (
    <div style={pile}>
      <div style={{ display: "flex", alignItems: "flex-end", gap: 12, flexWrap: "wrap" }}>
        <div>
          <span className="lab">
            {etablissement?.nom ?? ""} · {classe.anneeScolaire === "" ? classe.niveau : classe.anneeScolaire}
          </span>
          <h1 style={{ marginTop: 4 }}>
            <span className="stab">{classe.libelle}</span>
          </h1>
        </div>
        <select
          className="inp"
          style={{ marginLeft: "auto", maxWidth: 240 }}
          aria-label="Changer de classe"
          value={classe.id}
          onChange={(e) => naviguer(`/classes/${e.target.value}/etudiants`)}
        >
          {classes.map((c) => (
            <option key={c.id} value={c.id}>
              {choix.get(c.id)}
            </option>
          ))}
        </select>
        <Bouton onClick={() => naviguer(`/classes/nouvelle?etab=${classe.etablissementId}`)}>Nouvelle classe</Bouton>
      </div>
      {/* Keyed by class: nothing typed for one class shows under another. */}
      <EditeurListeEtudiants key={classe.id} classe={classe} />
    </div>
  );
}
