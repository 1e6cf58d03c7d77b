import type { BaseDonnees } from "../BaseDonnees";
import { dateDuJourUtc } from "../dateDuJourUtc";
import { versEtudiant } from "../mappeurs";
import { lireParTranches } from "../lireParTranches";
import { groupes, marqueurs } from "../marqueurs";
import { textesNormalises } from "../textesNormalises";
import { DepotReglages } from "./DepotReglages";
import type { Etudiant, StatutEtudiant } from "@velmor/core/modeles";

export interface ValeursEtudiant {
  nom: string;
  prenom: string;
  matricule: string;
  email: string;
}

// "01" … "09", "10" … "99", "100" …: always text, never bound as a number.
export const formaterNumero = (n: number) => String(n).padStart(2, "0");

// The highest number ever given in a class, kept in the settings table so
// that the number of a deleted student is never given again. A file without
// it counts from the students present.
export const cleNumeroMaximum = (classeId: number) => `etudiants.numeroMaximum.${classeId}`;

export class DepotEtudiants {
  private readonly reglages: DepotReglages;

  constructor(readonly base: BaseDonnees) {
    this.reglages = new DepotReglages(base);
  }

  async listerParClasse(classeId: number): Promise<Etudiant[]> {
    return lireParTranches(
      this.base,
      "SELECT id, classe_id, numero, nom, prenom, matricule, email, statut, CAST(numero AS INTEGER) AS rang " +
        "FROM etudiant WHERE classe_id = ?",
      [classeId],
      ["rang", "id"],
      versEtudiant,
    );
  }

  async prochainNumero(classeId: number): Promise<number> {
    const [ligne] = await this.base.select<{ maxi: number }>(
      "SELECT COALESCE(MAX(CAST(numero AS INTEGER)), 0) AS maxi FROM etudiant WHERE classe_id = ?",
      [classeId],
    );
    const donne = Number(await this.reglages.obtenir(cleNumeroMaximum(classeId)));
    const presents = ligne?.maxi ?? 0;
    return (Number.isSafeInteger(donne) && donne > presents ? donne : presents) + 1;
  }

  // Enrols new students in the running courses of their class.
  async inscrireAuxCours(ids: readonly number[], classeId: number): Promise<void> {
    if (ids.length === 0) return;
    await this.base.execute(
      "INSERT OR IGNORE INTO inscription (cours_id, etudiant_id, date_inscription) " +
        "SELECT c.id, e.id, ? FROM cours c JOIN etudiant e ON e.id IN (" +
        marqueurs(ids.length) +
        ") WHERE c.classe_id = ? AND c.archive = 0",
      [dateDuJourUtc(), ...ids, classeId],
    );
  }

  async creer(classeId: number, v: ValeursEtudiant): Promise<number> {
    const [id] = await this.creerPlusieurs(classeId, [v]);
    return id ?? 0;
  }

  async creerPlusieurs(classeId: number, liste: readonly ValeursEtudiant[]): Promise<number[]> {
    if (liste.length === 0) return [];
    const premier = await this.prochainNumero(classeId);
    const valeurs = liste
      .map(textesNormalises)
      .flatMap((v, i) => [classeId, formaterNumero(premier + i), v.nom, v.prenom, v.matricule, v.email]);
    const r = await this.base.execute(
      "INSERT INTO etudiant (classe_id, numero, nom, prenom, matricule, email) VALUES " + groupes(liste.length, 6),
      valeurs,
    );
    await this.reglages.definir(cleNumeroMaximum(classeId), String(premier + liste.length - 1));
    // One statement inserts every row, each taking the largest id plus one.
    const ids = liste.map((_, i) => r.lastInsertId - (liste.length - 1) + i);
    await this.inscrireAuxCours(ids, classeId);
    return ids;
  }

  async mettreAJour(id: number, saisies: ValeursEtudiant): Promise<void> {
    const v = textesNormalises(saisies);
    await this.base.execute("UPDATE etudiant SET nom = ?, prenom = ?, matricule = ?, email = ? WHERE id = ?", [
      v.nom,
      v.prenom,
      v.matricule,
      v.email,
      id,
    ]);
  }

  async changerStatut(id: number, statut: StatutEtudiant): Promise<void> {
    await this.base.execute("UPDATE etudiant SET statut = ? WHERE id = ?", [statut, id]);
  }

  // Children first: no cascade is declared.
  async supprimer(id: number): Promise<void> {
    await this.base.execute("DELETE FROM inscription WHERE etudiant_id = ?", [id]);
    await this.base.execute("DELETE FROM presence WHERE etudiant_id = ?", [id]);
    await this.base.execute("DELETE FROM note WHERE etudiant_id = ?", [id]);
    await this.base.execute("DELETE FROM evenement WHERE etudiant_id = ?", [id]);
    await this.base.execute("DELETE FROM etudiant WHERE id = ?", [id]);
  }
}
