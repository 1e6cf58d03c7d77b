import type { BaseDonnees } from "../BaseDonnees";

export class DepotReglages {
  constructor(readonly base: BaseDonnees) {}

  async obtenir(cle: string): Promise<string | null> {
    const [ligne] = await this.base.select<{ valeur: string }>("SELECT valeur FROM reglage WHERE cle = ?", [cle]);
    return ligne ? ligne.valeur : null;
  }

  async definir(cle: string, valeur: string): Promise<void> {
    await this.base.execute("INSERT OR REPLACE INTO reglage (cle, valeur) VALUES (?, ?)", [cle, valeur]);
  }
}
