import { useNavigate } from "react-router-dom";
import type { StatistiquesCours } from "../donnees/depots/DepotSeances";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Jauge } from "../fondation/kit/Jauge";
import { avancement, celluleHeures } from "./EcranAccueilCalculs";
import type { GroupeAccueil } from "./EcranAccueilCalculs";

export function TableauEtablissement({
  groupe,
  statistiques,
  lignesClasse,
}: {
  groupe: GroupeAccueil;
  statistiques: ReadonlyMap<number, StatistiquesCours>;
  // Each course's class label, with what tells look-alike courses apart.
  lignesClasse: ReadonlyMap<number, string>;
}) {
  const naviguer = useNavigate();
  const { etablissement } = groupe;
  return (
    <Bloc
      plat
      titre={`${etablissement.nom} \u00b7 ${etablissement.type}`}
      action={
        <Bouton variante="fant" taille="xs" onClick={() => naviguer("/classes")}>
          Gérer les classes
        </Bouton>
      }
    >
      <table>
        <thead>
          <tr>
            <th>Matière</th>
            <th>Classe</th>
            <th className="n">Étudiants</th>
            <th className="n">Séances</th>
            <th style={{ width: 190 }}>Avancement</th>
            <th className="n">Heures</th>
          </tr>
        </thead>
        <tbody>
          {groupe.cours.map((r) => {
            const stats = statistiques.get(r.cours.id);
            const heures = stats?.heuresFaites ?? 0;
            const tenues = stats?.seancesTenues ?? 0;
            return (
              <tr key={r.cours.id} className="ligne-active" onClick={() => naviguer(`/cours/${r.cours.id}`)}>
                <td style={{ fontWeight: 600 }}>{r.cours.matiere}</td>
                <td className="note">{lignesClasse.get(r.cours.id) ?? r.classeLibelle}</td>
                <td className="n">{r.nbInscrits === 0 ? "\u2014" : r.nbInscrits}</td>
                <td className="n">{tenues === 0 ? "\u2014" : tenues}</td>
                <td>
                  <Jauge v={avancement(heures, r.cours.volumeHorairePrevu)} />
                </td>
                <td className="n" style={{ whiteSpace: "nowrap" }}>
                  {celluleHeures(heures, r.cours.volumeHorairePrevu)}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </Bloc>
  );
}
