import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Seance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { Bloc } from "../fondation/kit/Bloc";
import { couleursStatut, libellesStatut } from "../fondation/statuts";

export interface LignePresence {
  numero: number;
  seance: Seance;
  statut: StatutPresence;
}

// The held sessions where the student has a status, numbered by their place
// among all the course's sessions, planned ones included.
export function lignesPresence(donnees: DonneesCours, etudiantId: number): LignePresence[] {
  const numeros = new Map(donnees.seances.map((s, i) => [s.id, i + 1]));
  return donnees.seancesTenues.flatMap((seance) => {
    const statut = donnees.presencesParSeance.get(seance.id)?.get(etudiantId);
    return statut ? [{ numero: numeros.get(seance.id) ?? 0, seance, statut }] : [];
  });
}

export function PresenceSeances({ donnees, etudiantId }: { donnees: DonneesCours; etudiantId: number }) {
  const lignes = lignesPresence(donnees, etudiantId);
  return (
    <Bloc titre="Présence séance par séance" plat>
      {lignes.length === 0 ? (
        <p className="note" style={{ padding: 16, margin: 0 }}>
          Aucun appel enregistré pour cet étudiant.
        </p>
      ) : (
        <table>
          <thead>
            <tr>
              <th style={{ width: 34 }}>N°</th>
              <th style={{ width: 90 }}>Date</th>
              <th>Contenu</th>
              <th style={{ width: 96 }}>Statut</th>
            </tr>
          </thead>
          <tbody>
            {lignes.map(({ numero, seance, statut }) => (
              <tr key={seance.id}>
                <td className="n fin">{numero}</td>
                <td className="n">{formaterDateCourte(seance.date)}</td>
                <td className="note">{seance.contenu.trim() === "" ? "—" : seance.contenu}</td>
                <td>
                  <span className="lab" style={{ color: couleursStatut[statut] }}>
                    {libellesStatut[statut]}
                  </span>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </Bloc>
  );
}
