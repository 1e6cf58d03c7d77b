import type { BaseDonnees } from "../BaseDonnees";
import { lireParTranches } from "../lireParTranches";
import { dateDuJourUtc } from "../dateDuJourUtc";
import { versLigneInscription, versResumeCours } from "../mappeurs";
import { groupes, marqueurs } from "../marqueurs";
import { textesNormalises } from "../textesNormalises";
import type { LigneInscription, ResumeCours } from "@velmor/core/modeles";
import { semestreSuivant } from "../periodesSuivantes";

export interface NouveauCours {
  classeId: number;
  matiere: string;
  semestre: string;
  volumeHorairePrevu: number;
  // A full or partial set of calculation parameters, stored as given.
  parametres: object;
  chapitres: readonly { titre: string; heuresPrevues: number }[];
  inscrireTous: boolean;
}

// The course's own columns, then its class and establishment under aliases:
// never c.* beside cl.*, whose id would overwrite the course's.
const requeteCours =
  "SELECT c.id, c.classe_id, c.matiere, c.semestre, c.volume_horaire_prevu, c.parametres_json, c.archive, " +
  "cl.libelle AS classe_libelle, cl.etablissement_id AS etablissement_id, et.nom AS etablissement_nom, " +
  "(SELECT COUNT(*) FROM inscription i WHERE i.cours_id = c.id) AS nb_inscrits " +
  "FROM cours c JOIN classe cl ON cl.id = c.classe_id JOIN etablissement et ON et.id = cl.etablissement_id";

const inscrireClasseActive =
  "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) " +
  "SELECT ?, id, ? FROM etudiant WHERE classe_id = ? AND statut = 'actif'";

const insererCours =
  "INSERT INTO cours (classe_id, matiere, semestre, volume_horaire_prevu, parametres_json) VALUES (?, ?, ?, ?, ?)";

export class DepotCours {
  constructor(readonly base: BaseDonnees) {}

  async lister(): Promise<ResumeCours[]> {
    const lignes = await this.base.select(requeteCours + " WHERE c.archive = 0 ORDER BY et.nom, c.matiere");
    return lignes.map(versResumeCours);
  }

  async obtenir(id: number): Promise<ResumeCours | null> {
    const [ligne] = await this.base.select(requeteCours + " WHERE c.id = ?", [id]);
    return ligne ? versResumeCours(ligne) : null;
  }

  async creer(saisi: NouveauCours): Promise<number> {
    const nouveau = { ...textesNormalises(saisi), chapitres: saisi.chapitres.map(textesNormalises) };
    const r = await this.base.execute(insererCours, [
      nouveau.classeId,
      nouveau.matiere,
      nouveau.semestre,
      nouveau.volumeHorairePrevu,
      JSON.stringify(nouveau.parametres),
    ]);
    const id = r.lastInsertId;
    if (nouveau.chapitres.length > 0) {
      await this.base.execute(
        "INSERT INTO chapitre (cours_id, titre, heures_prevues, ordre) VALUES " + groupes(nouveau.chapitres.length, 4),
        nouveau.chapitres.flatMap((ch, i) => [id, ch.titre, ch.heuresPrevues, i + 1]),
      );
    }
    if (nouveau.inscrireTous) {
      await this.base.execute(inscrireClasseActive, [id, dateDuJourUtc(), nouveau.classeId]);
    }
    return id;
  }

  // A copy for the next semester: same plan and parameters, the class's
  // active students of the moment, nothing of what was held.
  async dupliquer(id: number): Promise<number> {
    const source = await this.obtenir(id);
    if (!source) throw new Error("Cours introuvable.");
    const { cours } = source;
    const r = await this.base.execute(insererCours, [
      cours.classeId,
      cours.matiere,
      semestreSuivant(cours.semestre),
      cours.volumeHorairePrevu,
      cours.parametresJson,
    ]);
    const nouveau = r.lastInsertId;
    await this.base.execute(
      "INSERT INTO chapitre (cours_id, titre, heures_prevues, ordre) " +
        "SELECT ?, titre, heures_prevues, ordre FROM chapitre WHERE cours_id = ? ORDER BY ordre, id",
      [nouveau, id],
    );
    await this.base.execute(inscrireClasseActive, [nouveau, dateDuJourUtc(), cours.classeId]);
    return nouveau;
  }

  async mettreAJourParametres(id: number, parametres: object): Promise<void> {
    await this.base.execute("UPDATE cours SET parametres_json = ? WHERE id = ?", [JSON.stringify(parametres), id]);
  }

  async archiver(id: number): Promise<void> {
    await this.base.execute("UPDATE cours SET archive = 1 WHERE id = ?", [id]);
  }

  // Every row goes after all the rows that refer to it.
  async supprimer(id: number): Promise<void> {
    await this.base.execute("DELETE FROM presence WHERE seance_id IN (SELECT id FROM seance WHERE cours_id = ?)", [id]);
    await this.base.execute("DELETE FROM evenement WHERE cours_id = ?", [id]);
    await this.base.execute("DELETE FROM seance WHERE cours_id = ?", [id]);
    await this.base.execute("DELETE FROM note WHERE evaluation_id IN (SELECT id FROM evaluation WHERE cours_id = ?)", [
      id,
    ]);
    await this.base.execute("DELETE FROM evaluation WHERE cours_id = ?", [id]);
    await this.base.execute("DELETE FROM inscription WHERE cours_id = ?", [id]);
    await this.base.execute("DELETE FROM chapitre WHERE cours_id = ?", [id]);
    await this.base.execute("DELETE FROM cours WHERE id = ?", [id]);
  }

  // Every student of the course's class, then the enrolled students of other
  // classes.
  async listerInscriptions(coursId: number): Promise<LigneInscription[]> {
    return lireParTranches(
      this.base,
      "SELECT e.id, e.classe_id, e.numero, e.nom, e.prenom, e.matricule, e.email, e.statut, " +
        "CAST(e.numero AS INTEGER) AS rang, ce.libelle AS classe_libelle, " +
        "CASE WHEN i.etudiant_id IS NULL THEN 0 ELSE 1 END AS inscrit, " +
        "CASE WHEN e.classe_id = c.classe_id THEN 0 ELSE 1 END AS externe " +
        "FROM cours c " +
        "JOIN etudiant e ON e.classe_id = c.classe_id OR e.id IN (SELECT etudiant_id FROM inscription WHERE cours_id = c.id) " +
        "JOIN classe ce ON ce.id = e.classe_id " +
        "LEFT JOIN inscription i ON i.cours_id = c.id AND i.etudiant_id = e.id " +
        "WHERE c.id = ?",
      [coursId],
      ["externe", "rang", "id"],
      versLigneInscription,
    );
  }

  async inscrire(coursId: number, etudiantId: number): Promise<void> {
    await this.base.execute(
      "INSERT OR IGNORE INTO inscription (cours_id, etudiant_id, date_inscription) VALUES (?, ?, ?)",
      [coursId, etudiantId, dateDuJourUtc()],
    );
  }

  async desinscrire(coursId: number, etudiantId: number): Promise<void> {
    await this.base.execute("DELETE FROM inscription WHERE cours_id = ? AND etudiant_id = ?", [coursId, etudiantId]);
  }

  async remplacerInscriptions(coursId: number, ids: readonly number[]): Promise<void> {
    if (ids.length === 0) {
      await this.base.execute("DELETE FROM inscription WHERE cours_id = ?", [coursId]);
      return;
    }
    await this.base.execute(
      "DELETE FROM inscription WHERE cours_id = ? AND etudiant_id NOT IN (" + marqueurs(ids.length) + ")",
      [coursId, ...ids],
    );
    const jour = dateDuJourUtc();
    await this.base.execute(
      "INSERT OR IGNORE INTO inscription (cours_id, etudiant_id, date_inscription) VALUES " + groupes(ids.length, 3),
      ids.flatMap((etudiantId) => [coursId, etudiantId, jour]),
    );
  }
}
