import type { BaseDonnees } from "../BaseDonnees";
import { versClasse } from "../mappeurs";
import { textesNormalises } from "../textesNormalises";
import type { Classe } from "@velmor/core/modeles";
import { anneeScolaireSuivante } from "../periodesSuivantes";

export interface ValeursClasse {
  etablissementId: number;
  libelle: string;
  niveau: string;
  anneeScolaire: string;
  effectifAttendu: number | null;
}

const valeurs = (v: ValeursClasse) => [v.etablissementId, v.libelle, v.niveau, v.anneeScolaire, v.effectifAttendu];

export class DepotClasses {
  constructor(readonly base: BaseDonnees) {}

  async lister(): Promise<Classe[]> {
    const lignes = await this.base.select(
      "SELECT id, etablissement_id, libelle, niveau, annee_scolaire, effectif_attendu, archive FROM classe ORDER BY archive, libelle",
    );
    return lignes.map(versClasse);
  }

  async obtenir(id: number): Promise<Classe | null> {
    const [ligne] = await this.base.select(
      "SELECT id, etablissement_id, libelle, niveau, annee_scolaire, effectif_attendu, archive FROM classe WHERE id = ?",
      [id],
    );
    return ligne ? versClasse(ligne) : null;
  }

  async creer(v: ValeursClasse): Promise<number> {
    const r = await this.base.execute(
      "INSERT INTO classe (etablissement_id, libelle, niveau, annee_scolaire, effectif_attendu) VALUES (?, ?, ?, ?, ?)",
      valeurs(textesNormalises(v)),
    );
    return r.lastInsertId;
  }

  async mettreAJour(id: number, v: ValeursClasse): Promise<void> {
    await this.base.execute(
      "UPDATE classe SET etablissement_id = ?, libelle = ?, niveau = ?, annee_scolaire = ?, effectif_attendu = ? WHERE id = ?",
      [...valeurs(textesNormalises(v)), id],
    );
  }

  async compterEtudiants(): Promise<Map<number, number>> {
    const lignes = await this.base.select<{ classe_id: number; n: number }>(
      "SELECT classe_id, COUNT(*) AS n FROM etudiant WHERE statut = 'actif' GROUP BY classe_id",
    );
    return new Map(lignes.map((l) => [l.classe_id, l.n]));
  }

  // A copy for the next school year with the active students, numbers kept.
  async dupliquer(id: number): Promise<number> {
    const source = await this.obtenir(id);
    if (!source) throw new Error("Classe introuvable.");
    const r = await this.base.execute(
      "INSERT INTO classe (etablissement_id, libelle, niveau, annee_scolaire, effectif_attendu) VALUES (?, ?, ?, ?, ?)",
      valeurs({ ...source, anneeScolaire: anneeScolaireSuivante(source.anneeScolaire) }),
    );
    const nouvelle = r.lastInsertId;
    await this.base.execute(
      "INSERT INTO etudiant (classe_id, numero, nom, prenom, matricule, email) " +
        "SELECT ?, numero, nom, prenom, matricule, email FROM etudiant WHERE classe_id = ? AND statut = 'actif' ORDER BY id",
      [nouvelle, id],
    );
    return nouvelle;
  }
}
