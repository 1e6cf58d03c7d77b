import type { ResultatCC } from "@velmor/core/calculCC";
import { echantillonApercu } from "@velmor/core/echantillonApercu";
import { formaterNombre, formaterSigne } from "@velmor/core/formats";
import type { Etudiant } from "@velmor/core/modeles";
import { Bloc } from "../fondation/kit/Bloc";

export interface ProprietesPanneauApercu {
  etudiants: readonly Etudiant[];
  resultats: ReadonlyMap<number, ResultatCC>;
  // The results under the parameters in force when the tab opened.
  apercu: ReadonlyMap<number, ResultatCC>;
}

export function texteEcart(d: number): string {
  return d === 0 ? "±0" : formaterSigne(d);
}

export function couleurEcart(d: number): string {
  if (d > 0) return "var(--vert)";
  if (d < 0) return "var(--rouge)";
  return "var(--encre3)";
}

export function PanneauApercu({ etudiants, resultats, apercu }: ProprietesPanneauApercu) {
  return (
    <Bloc titre="Effet sur la classe">
      <p className="note" style={{ marginTop: 0 }}>
        Aperçu immédiat sur trois étudiants réels (le moins assidu, le médian, le plus assidu), comparé aux réglages en
        vigueur à l'ouverture de cet écran.
      </p>
      {etudiants.length === 0 ? (
        <p className="fin" style={{ margin: 0 }}>
          Aucun étudiant inscrit pour l'instant.
        </p>
      ) : (
        echantillonApercu(etudiants, resultats).map((etudiant) => {
          const actuel = resultats.get(etudiant.id);
          const avant = apercu.get(etudiant.id);
          if (!actuel || !avant) return null;
          const d = actuel.ccFinal - avant.ccFinal;
          return (
            <div
              key={etudiant.id}
              style={{
                display: "flex",
                alignItems: "baseline",
                gap: 10,
                padding: "8px 0",
                borderBottom: "1px solid var(--trait2)",
              }}
            >
              <div style={{ flex: 1, fontSize: 14 }}>
                {etudiant.prenom} {etudiant.nom}
              </div>
              <div className="num" style={{ fontSize: 15 }}>
                {formaterNombre(actuel.ccFinal)}
              </div>
              <div className="num fin" style={{ minWidth: 48, textAlign: "right", color: couleurEcart(d) }}>
                {texteEcart(d)}
              </div>
            </div>
          );
        })
      )}
    </Bloc>
  );
}
