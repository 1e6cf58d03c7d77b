import { useState } from "react";
import { useNavigate } from "react-router-dom";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterNombre, formaterSigne } from "@velmor/core/formats";
import { compterStatuts } from "@velmor/core/statistiques";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { DialogueExport } from "../documents/DialogueExport";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Jauge } from "../fondation/kit/Jauge";
import { couleursStatut } from "../fondation/statuts";
import { cheminInscrits } from "./chemins";
import { pourcentage } from "@velmor/core/pourcentage";
import { VideSansEtudiant } from "./VideSansEtudiant";

export interface ProprietesOngletEtudiants {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
}

// The count columns, in their order.
const colonnesComptes: readonly StatutPresence[] = ["present", "retard", "absent", "justifie"];

const couleurBonus = (n: number) => (n > 0 ? "var(--vert)" : n < 0 ? "var(--rouge)" : "var(--encre3)");

export function OngletEtudiants({ donnees, resultats }: ProprietesOngletEtudiants) {
  const naviguer = useNavigate();
  const [exportOuvert, setExportOuvert] = useState(false);
  const { resume, etudiants } = donnees;
  const coursId = resume.cours.id;

  if (etudiants.length === 0) {
    return (
      <VideSansEtudiant
        resume={resume}
        texte="Ajoutez les étudiants à la classe par collage de liste, ou vérifiez les inscrits du cours."
      />
    );
  }

  return (
    <>
      <Bloc
        plat
        titre={`Étudiants \u00b7 ${resume.classeLibelle} \u00b7 ${etudiants.length} inscrits`}
        action={
          <div style={{ display: "flex", gap: 6 }}>
            <Bouton variante="sec" taille="xs" onClick={() => setExportOuvert(true)}>
              Feuille de présence
            </Bouton>
            <Bouton variante="sec" taille="xs" onClick={() => naviguer(cheminInscrits(coursId))}>
              Gérer les inscrits
            </Bouton>
          </div>
        }
      >
        <div className="defile-x etudiants-cours">
          <table className="colonnes">
            <thead>
              <tr>
                <th className="n" style={{ width: 34 }}>
                  N°
                </th>
                <th>Étudiant</th>
                <th className="n">Présences</th>
                <th className="n">Retards</th>
                <th className="n">Absences</th>
                <th className="n">Justifiées</th>
                <th style={{ width: 130 }}>Assiduité</th>
                <th className="n">Points prés.</th>
                <th className="n">Bonus</th>
              </tr>
            </thead>
            <tbody>
              {etudiants.map((e) => {
                const r = resultats.get(e.id);
                if (!r) return null;
                const comptes = compterStatuts(donnees.presencesParEtudiant.get(e.id) ?? []);
                return (
                  <tr
                    key={e.id}
                    className="ligne-active"
                    onClick={() => naviguer(`/cours/${coursId}/etudiant/${e.id}`)}
                  >
                    <td className="n" style={{ color: "var(--encre3)" }}>
                      {e.numero}
                    </td>
                    <td>
                      {/* The keyboard's way into the row: its click is the row's. */}
                      <button type="button">
                        <span className="nom-etudiant" style={{ fontWeight: 600 }}>{`${e.prenom} ${e.nom}`}</span>
                      </button>
                      {r.aRisque && (
                        <span className="lab" style={{ color: "var(--rouge)", marginLeft: 8 }}>
                          À risque
                        </span>
                      )}
                    </td>
                    {colonnesComptes.map((statut) => (
                      <td key={statut} className="n" style={{ color: couleursStatut[statut] }}>
                        {comptes[statut]}
                      </td>
                    ))}
                    <td>
                      <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
                        <div style={{ flex: 1 }}>
                          <Jauge v={r.taux ?? 0} />
                        </div>
                        <div className="fin num" style={{ minWidth: 34, textAlign: "right" }}>
                          {r.taux === null ? "—" : `${pourcentage(r.taux)}%`}
                        </div>
                      </div>
                    </td>
                    <td className="n" style={{ fontWeight: 500 }}>
                      {r.taux === null ? "—" : `+${formaterNombre(r.pointsPresence)}`}
                    </td>
                    <td className="n" style={{ color: couleurBonus(r.bonusNet) }}>
                      {formaterSigne(r.bonusNet)}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      </Bloc>
      {exportOuvert && (
        <DialogueExport
          donnees={donnees}
          resultats={resultats}
          documentInitial="presence"
          onFermer={() => setExportOuvert(false)}
        />
      )}
    </>
  );
}
