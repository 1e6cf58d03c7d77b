import type { Seance, StatutSeance } from "@velmor/core/modeles";
import { arrondirHeures } from "@velmor/core/durees";
import { nouvelUuid } from "@velmor/core/uuid";
import type { BaseDonnees } from "../BaseDonnees";
import { dateDuJourUtc } from "../dateDuJourUtc";
import { versSeance } from "../mappeurs";
import { textesNormalises } from "../textesNormalises";

// Per course: the sessions held (drafts included), their hours, the drafts.
export interface StatistiquesCours {
  seancesTenues: number;
  heuresFaites: number;
  brouillons: number;
}

// What the session editor writes; the id, the status and the origin are the
// repository's to set.
export type ValeursSeance = Omit<Seance, "id" | "statut" | "origine">;

const colonnes =
  "SELECT id, cours_id, date, heure_debut, heure_fin, chapitre_id, methode, contenu, objectifs, supports, " +
  "travail_donne, echeance, observations, statut, origine FROM seance";

// The editor's fields, in the column order of both statements below.
const champsEditables = (saisies: ValeursSeance) => {
  const v = textesNormalises(saisies);
  return [
    v.date,
    v.heureDebut,
    v.heureFin,
    v.chapitreId,
    v.methode,
    v.contenu,
    v.objectifs,
    v.supports,
    v.travailDonne,
    v.echeance,
    v.observations,
  ];
};

export class DepotSeances {
  constructor(readonly base: BaseDonnees) {}

  async listerParCours(coursId: number): Promise<Seance[]> {
    const lignes = await this.base.select(colonnes + " WHERE cours_id = ? ORDER BY date, heure_debut, id", [coursId]);
    return lignes.map(versSeance);
  }

  async obtenir(id: string): Promise<Seance | null> {
    const [ligne] = await this.base.select(colonnes + " WHERE id = ?", [id]);
    return ligne ? versSeance(ligne) : null;
  }

  async creer(v: ValeursSeance, statut: StatutSeance): Promise<string> {
    const id = nouvelUuid();
    await this.base.execute(
      "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin, chapitre_id, methode, contenu, objectifs, " +
        "supports, travail_donne, echeance, observations, statut, origine) " +
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'desktop')",
      [id, v.coursId, ...champsEditables(v), statut],
    );
    return id;
  }

  async mettreAJour(id: string, v: ValeursSeance, statut: StatutSeance): Promise<void> {
    await this.base.execute(
      "UPDATE seance SET date = ?, heure_debut = ?, heure_fin = ?, chapitre_id = ?, methode = ?, contenu = ?, " +
        "objectifs = ?, supports = ?, travail_donne = ?, echeance = ?, observations = ?, statut = ? WHERE id = ?",
      [...champsEditables(v), statut, id],
    );
  }

  async prochainePrevue(): Promise<Seance | null> {
    const [ligne] = await this.base.select(
      colonnes + " WHERE statut = 'prevue' AND date >= ? ORDER BY date, heure_debut LIMIT 1",
      [dateDuJourUtc()],
    );
    return ligne ? versSeance(ligne) : null;
  }

  async statistiques(): Promise<Map<number, StatistiquesCours>> {
    const lignes = await this.base.select<{
      cours_id: number;
      tenues: number;
      heures: number | null;
      brouillons: number;
    }>(
      "SELECT cours_id, " +
        "SUM(CASE WHEN statut <> 'prevue' THEN 1 ELSE 0 END) AS tenues, " +
        "SUM(CASE WHEN statut <> 'prevue' " +
        "THEN (julianday(date || 'T' || heure_fin) - julianday(date || 'T' || heure_debut)) * 24 ELSE 0 END) AS heures, " +
        "SUM(CASE WHEN statut = 'brouillon' THEN 1 ELSE 0 END) AS brouillons " +
        "FROM seance GROUP BY cours_id",
    );
    return new Map(
      lignes.map((l) => [
        l.cours_id,
        // Day-fraction arithmetic gives 3.4999999925 for three and a half hours.
        { seancesTenues: l.tenues, heuresFaites: arrondirHeures(l.heures ?? 0), brouillons: l.brouillons },
      ]),
    );
  }
}
