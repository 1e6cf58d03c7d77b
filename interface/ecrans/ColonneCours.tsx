import { heuresDecimales } from "@velmor/core/durees";
import { avecPrecisions, precisionsDistinctives } from "@velmor/core/homonymes";
import type { ResumeCours } from "@velmor/core/modeles";
import { Bloc } from "../fondation/kit/Bloc";
import { Pastille } from "../fondation/kit/Pastille";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { LigneDuplication } from "./LigneDuplication";

export interface ProprietesColonneCours {
  inscrireTous: boolean;
  actifs: number;
  occupe: boolean;
  onInscrireTous: (tous: boolean) => void;
  onDupliquer: (coursId: number) => void;
}

// The side column of the course form: who is enrolled, or a copy of a course.
export function ColonneCours({ inscrireTous, actifs, occupe, onInscrireTous, onDupliquer }: ProprietesColonneCours) {
  const cours = useEtatApplication((e) => e.cours);
  const classes = useEtatApplication((e) => e.classes);
  const annee = (classeId: number) => classes.find((c) => c.id === classeId)?.anneeScolaire ?? "";
  const detail = (r: ResumeCours) => `${r.cours.semestre} · ${heuresDecimales(r.cours.volumeHorairePrevu)} h`;
  // Two courses of one subject and semester differ by their class.
  const precisions = precisionsDistinctives(
    cours.map((r) => ({
      texte: `${r.cours.matiere}\n${detail(r)}`,
      precisions: [r.classeLibelle, annee(r.cours.classeId), r.etablissementNom],
    })),
  );
  return (
    <div style={{ display: "grid", gap: 16, position: "sticky", top: 16 }}>
      <Bloc titre="Inscription des étudiants">
        <div className="pastilles" style={{ marginBottom: 10 }}>
          <Pastille actif={inscrireTous} onClick={() => onInscrireTous(true)}>
            Toute la classe
          </Pastille>
          <Pastille actif={!inscrireTous} onClick={() => onInscrireTous(false)}>
            Choisir qui suit
          </Pastille>
        </div>
        <p className="note">
          {inscrireTous
            ? `Les ${actifs === 0 ? "…" : actifs} étudiants actifs de la classe seront inscrits. C'est le cas courant.`
            : "Vous cocherez les inscrits après la création — utile pour une option, un module au choix ou un groupe de TP."}
        </p>
      </Bloc>
      <Bloc titre="Partir d'un cours existant">
        <p className="note" style={{ marginTop: 0 }}>
          Reprend la matière, le plan de cours et les règles de calcul. Les séances, présences et notes repartent vides.
        </p>
        {cours.length === 0 ? (
          <p className="fin">Aucun cours pour l'instant.</p>
        ) : (
          cours.map((r, i) => (
            <LigneDuplication
              key={r.cours.id}
              titre={r.cours.matiere}
              detail={avecPrecisions(detail(r), precisions[i]!)}
              occupe={occupe}
              onDupliquer={() => onDupliquer(r.cours.id)}
            />
          ))
        )}
      </Bloc>
    </div>
  );
}
