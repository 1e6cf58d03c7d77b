import type { BaseDonnees } from "../BaseDonnees";
import { versEtablissement } from "../mappeurs";
import { textesNormalises } from "../textesNormalises";
import type { Etablissement } from "@velmor/core/modeles";

export interface ValeursEtablissement {
  nom: string;
  type: string;
  ville: string;
  enteteExport: string;
  mention: string;
  contact: string;
}

const valeurs = (saisies: ValeursEtablissement) => {
  const v = textesNormalises(saisies);
  return [v.nom, v.type, v.ville, v.enteteExport, v.mention, v.contact];
};

export class DepotEtablissements {
  constructor(readonly base: BaseDonnees) {}

  async lister(): Promise<Etablissement[]> {
    const lignes = await this.base.select(
      "SELECT id, nom, type, ville, entete_export, mention, contact FROM etablissement ORDER BY nom",
    );
    return lignes.map(versEtablissement);
  }

  async obtenir(id: number): Promise<Etablissement | null> {
    const [ligne] = await this.base.select(
      "SELECT id, nom, type, ville, entete_export, mention, contact FROM etablissement WHERE id = ?",
      [id],
    );
    return ligne ? versEtablissement(ligne) : null;
  }

  async creer(v: ValeursEtablissement): Promise<number> {
    const r = await this.base.execute(
      "INSERT INTO etablissement (nom, type, ville, entete_export, mention, contact) VALUES (?, ?, ?, ?, ?, ?)",
      valeurs(v),
    );
    return r.lastInsertId;
  }

  async mettreAJour(id: number, v: ValeursEtablissement): Promise<void> {
    await this.base.execute(
      "UPDATE etablissement SET nom = ?, type = ?, ville = ?, entete_export = ?, mention = ?, contact = ? WHERE id = ?",
      [...valeurs(v), id],
    );
  }
}
