import type { Seance, StatutSeance } from "@velmor/core/modeles";
import { nouvelUuid } from "@velmor/core/uuid";
import type { BaseDonnees } from "../BaseDonnees";
import { dateDuJourUtc } from "../dateDuJourUtc";
import { versSeance } from "../mappeurs";
import type { StatistiquesCours } from "../modeles";

export interface ValeursSeance {
  coursId: number;
  date: string;
  heureDebut: string;
  heureFin: string;
  chapitreId: number | null;
  methode: string;
  contenu: string;
  objectifs: string;
  supports: string;
  travailDonne: string;
  echeance: string | null;
  observations: string;
}

const colonnes =
  "SELECT id, cours_id, date, heure_debut, heure_fin, chapitre_id, methode, contenu, objectifs, supports, " +
  "travail_donne, echeance, observations, statut, origine FROM seance";

// Hours to two decimals, half up: day-fraction arithmetic gives 3.4999999925
// for three and a half hours. `+ 0` turns a rounded -0 into 0.
export const arrondirHeures = (heures: number | null) => Math.round((heures ?? 0) * 100) / 100 + 0;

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
      [
        id,
        v.coursId,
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
        statut,
      ],
    );
    return id;
  }

  async mettreAJour(id: string, v: ValeursSeance, statut: StatutSeance): Promise<void> {
    await this.base.execute(
      "UPDATE seance SET date = ?, heure_debut = ?, heure_fin = ?, chapitre_id = ?, methode = ?, contenu = ?, " +
        "objectifs = ?, supports = ?, travail_donne = ?, echeance = ?, observations = ?, statut = ? WHERE id = ?",
      [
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
        statut,
        id,
      ],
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
    const lignes = await this.base.select<{ cours_id: number; tenues: number; heures: number | null; brouillons: number }>(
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
        { seancesTenues: l.tenues, heuresFaites: arrondirHeures(l.heures), brouillons: l.brouillons },
      ]),
    );
  }
}
