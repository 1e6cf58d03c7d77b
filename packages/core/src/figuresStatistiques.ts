import type { ResultatCC } from "./calculCC";
import type { DonneesCours } from "./donneesCours";
import {
  calculerCorrelation,
  calculerHistogramme,
  calculerMediane,
  calculerMoyenne,
  compterStatuts,
  tauxParSeance,
} from "./statistiques";
import type { ComptesStatuts, TauxSeance, TrancheHistogramme } from "./statistiques";
import type { StatutPresence } from "./statutsPresence";

export interface PointNuage {
  x: number;
  y: number;
  nom: string;
  aRisque: boolean;
}

export interface FiguresStatistiques {
  classes: TrancheHistogramme[];
  n: number;
  moyenne: number | null;
  mediane: number | null;
  pointsNuage: PointNuage[];
  r: number | null;
  assiduite: TauxSeance[];
  repartition: ComptesStatuts;
}

// The figures of the statistics tab. The per-session rates and the status
// counts take every attendance mark of the course, also those of students
// no longer taking part.
export function figuresStatistiques(
  donnees: Pick<DonneesCours, "etudiants" | "params" | "seancesTenues" | "presencesParSeance" | "presences">,
  resultats: ReadonlyMap<number, ResultatCC>,
): FiguresStatistiques {
  const finales: number[] = [];
  const pointsNuage: PointNuage[] = [];
  for (const etudiant of donnees.etudiants) {
    const r = resultats.get(etudiant.id);
    if (!r) continue;
    if (r.coefTotal > 0) finales.push(r.ccFinal);
    if (r.taux !== null && r.moyenne !== null) {
      pointsNuage.push({
        x: r.taux * 100,
        y: r.moyenne,
        nom: `${etudiant.prenom} ${etudiant.nom}`,
        aRisque: r.aRisque,
      });
    }
  }
  const seances = donnees.seancesTenues.map((seance) => ({
    id: seance.id,
    statuts: [...(donnees.presencesParSeance.get(seance.id)?.values() ?? [])] as StatutPresence[],
  }));
  return {
    classes: calculerHistogramme(finales, donnees.params.bareme, 2),
    n: finales.length,
    moyenne: calculerMoyenne(finales),
    mediane: calculerMediane(finales),
    pointsNuage,
    r: calculerCorrelation(pointsNuage),
    assiduite: tauxParSeance(seances, donnees.params),
    repartition: compterStatuts(donnees.presences.map((p) => p.statut)),
  };
}
