// Test support: a data file alone in a fresh folder (its copies then sit in
// a folder of their own), and a marker that tells files apart.

import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { SqlConnection } from "../../hote/hote";
import { ouvrirBase } from "../../donnees/BaseDonnees";
import type { BaseDonnees } from "../../donnees/BaseDonnees";
import type { PiloteDeTest } from "../pilote";

export interface FichierDeTest {
  dossier: string;
  chemin: string;
  base: BaseDonnees;
}

let compteur = 0;

export function dossierNeuf(pilote: PiloteDeTest, nom = "cas"): string {
  compteur += 1;
  const dossier = join(pilote.dossier, `${nom}-${compteur}`);
  mkdirSync(dossier, { recursive: true });
  return dossier;
}

export async function baseDansDossierNeuf(pilote: PiloteDeTest, nomFichier = "velmor.db"): Promise<FichierDeTest> {
  const dossier = dossierNeuf(pilote);
  const chemin = join(dossier, nomFichier);
  return { dossier, chemin, base: await ouvrirBase(chemin) };
}

export async function marquer(base: BaseDonnees, marque: string): Promise<void> {
  await base.execute("INSERT OR REPLACE INTO reglage (cle, valeur) VALUES ('test.marque', ?)", [marque]);
}

export async function marqueOuverte(base: BaseDonnees): Promise<string | null> {
  const [ligne] = await base.select<{ valeur: string }>("SELECT valeur FROM reglage WHERE cle = 'test.marque'");
  return ligne?.valeur ?? null;
}

// For a file that no page connection holds: its own connection, closed after.
export async function lireFichier(chemin: string): Promise<{ marque: string | null; controle: unknown }> {
  if (!existsSync(chemin)) throw new Error(`no file at ${chemin}`);
  const connexion = await SqlConnection.load(`sqlite:${chemin}`);
  try {
    const [controle] = await connexion.select<{ quick_check: string }>("PRAGMA quick_check");
    const [ligne] = await connexion.select<{ valeur: string }>("SELECT valeur FROM reglage WHERE cle = 'test.marque'");
    return { marque: ligne?.valeur ?? null, controle: controle?.quick_check };
  } finally {
    await connexion.close();
  }
}
