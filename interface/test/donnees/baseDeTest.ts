// Test support: a fresh data file per test, opened through the real host
// service of the test driver, migrated like any data file.

import { basename, dirname, join } from "node:path";
import { SqlConnection } from "../../hote/hote";
import type { PiloteDeTest } from "../pilote";
import { BaseDonnees, ouvrirBase } from "../../donnees/BaseDonnees";
import type { ValeurLiee } from "../../donnees/BaseDonnees";
import { creerDepots } from "../../donnees/creerDepots";
import type { Depots } from "../../donnees/creerDepots";
import type { ValeursSeance } from "../../donnees/depots/DepotSeances";
import type { StatutSeance } from "@velmor/core/modeles";
import { seanceFictive } from "@velmor/core/seanceFictive";

let compteur = 0;

export function cheminNeuf(pilote: PiloteDeTest, nom = "velmor"): string {
  compteur += 1;
  return join(pilote.dossier, `${nom}-${compteur}.db`);
}

// Records the statements sent through it, on the real connection.
export class BaseJournal extends BaseDonnees {
  readonly journal: string[] = [];

  override select<T>(sql: string, params: readonly ValeurLiee[] = []): Promise<T[]> {
    this.journal.push(sql);
    return super.select<T>(sql, params);
  }

  override execute(sql: string, params: readonly ValeurLiee[] = []) {
    this.journal.push(sql);
    return super.execute(sql, params);
  }
}

export interface BaseDeTest {
  chemin: string;
  base: BaseDonnees;
  depots: Depots;
}

export async function baseMigree(pilote: PiloteDeTest): Promise<BaseDeTest> {
  const chemin = cheminNeuf(pilote);
  const base = await ouvrirBase(chemin);
  return { chemin, base, depots: creerDepots(base) };
}

// Prepares a file outside the wrapper (an older version, another program's
// tables) and closes it again, as a file found on disk would be.
export async function preparerFichier(chemin: string, instructions: readonly string[]): Promise<void> {
  const connexion = await SqlConnection.load(`sqlite:${chemin}`);
  try {
    for (const instruction of instructions) await connexion.execute(instruction);
  } finally {
    await connexion.close();
  }
}

// Another connection to the file takes its write lock, as another program
// would (a sync client, a second copy of the program): the page's writes then
// wait out the host's busy time-out and fail with SQLite's own "database is
// locked". The doubled slash names the same file under another connection
// string, so that the host opens a pool of its own instead of replacing the
// page's. The returned function commits and lets the writes through again.
export async function verrouillerEcriture(chemin: string): Promise<() => Promise<void>> {
  const autre = await SqlConnection.load(`sqlite:${dirname(chemin)}//${basename(chemin)}`);
  await autre.execute("BEGIN IMMEDIATE");
  return async () => {
    await autre.execute("COMMIT");
    await autre.close();
  };
}

export async function compter(base: BaseDonnees, table: string): Promise<number> {
  // Test-only: the table name comes from the test's own constants.
  const [ligne] = await base.select<{ n: number }>(`SELECT COUNT(*) AS n FROM ${table}`);
  return ligne?.n ?? 0;
}

// Small fixtures: each gives distinct values so a swapped column shows.
export async function etablissementDeTest(depots: Depots, nom = "IUT Nord"): Promise<number> {
  return depots.etablissements.creer({
    nom,
    type: "Université",
    ville: "Lille",
    enteteExport: "",
    mention: "",
    contact: "",
  });
}

export async function classeDeTest(
  depots: Depots,
  etablissementId: number,
  libelle = "L2 Info",
  anneeScolaire = "2025-2026",
): Promise<number> {
  return depots.classes.creer({ etablissementId, libelle, niveau: "Licence 2", anneeScolaire, effectifAttendu: null });
}

export async function etudiantsDeTest(depots: Depots, classeId: number, noms: readonly string[]): Promise<number[]> {
  return depots.etudiants.creerPlusieurs(
    classeId,
    noms.map((nom) => ({ nom, prenom: `P-${nom}`, matricule: `M-${nom}`, email: `${nom}@ecole.fr` })),
  );
}

export async function coursDeTest(
  depots: Depots,
  classeId: number,
  matiere = "Réseaux",
  options: { semestre?: string; inscrireTous?: boolean } = {},
): Promise<number> {
  return depots.cours.creer({
    classeId,
    matiere,
    semestre: options.semestre ?? "S1 2025-26",
    volumeHorairePrevu: 24,
    parametres: {},
    chapitres: [],
    inscrireTous: options.inscrireTous ?? false,
  });
}

export async function seanceDeTest(
  depots: Depots,
  coursId: number,
  valeurs: Partial<ValeursSeance> = {},
  statut: StatutSeance = "brouillon",
): Promise<string> {
  const { id: _id, statut: _statut, origine: _origine, ...v } = seanceFictive("", { coursId, ...valeurs });
  return depots.seances.creer(v, statut);
}
