// The one thin layer over the host's database connection. It neither catches
// nor rewords the host's errors, and opens no transaction: two statements may
// run on two different connections of the host's pool. A write refused
// because the file changed under the program is passed on unchanged, and
// told to whoever watches the file.

import { causeEchec, texteEchec } from "@velmor/core/expliquerEchec";
import { SqlConnection, pathExists } from "../hote/hote";
import type { LigneSql } from "../hote/commandes";
import type { AccesSql, ResultatExecution, ValeurLiee } from "./accesSql";
import { controlerFichier } from "./controleFichier";
import { lancerMigrations } from "./migrations";

export type { ResultatExecution, ValeurLiee };

export interface ContenuSauvegarde {
  etudiants: number;
  cours: number;
  seances: number;
  notes: number;
}

// The host refuses every write once the file it opened was moved, replaced
// or deleted; SQLite gives the same code when it sees it first.
function estRefusFichierChange(echec: unknown): boolean {
  return causeEchec(texteEchec(echec)) === "deplace";
}

export class BaseDonnees implements AccesSql {
  private surChangement: (() => void) | null = null;
  private refusEcriture: string | null = null;

  constructor(readonly db: SqlConnection) {}

  observerChangement(surChangement: (() => void) | null): void {
    this.surChangement = surChangement;
  }

  // From now on every write fails with `texte`, the host never asked: the
  // file is another instance's now, and the host does not know it.
  refuserEcritures(texte: string): void {
    this.refusEcriture = texte;
  }

  // Throws the refusal set by `refuserEcritures`, if any.
  controlerEcriture(): void {
    if (this.refusEcriture !== null) throw new Error(this.refusEcriture);
  }

  select<T = LigneSql>(sql: string, params: readonly ValeurLiee[] = []): Promise<T[]> {
    return this.db.select<T>(sql, [...params]);
  }

  async execute(sql: string, params: readonly ValeurLiee[] = []): Promise<ResultatExecution> {
    this.controlerEcriture();
    let reponse: ResultatExecution;
    try {
      reponse = await this.db.execute(sql, [...params]);
    } catch (echec) {
      if (estRefusFichierChange(echec)) this.surChangement?.();
      throw echec;
    }
    const id: number | null | undefined = reponse.lastInsertId;
    return { lastInsertId: id ?? 0, rowsAffected: reponse.rowsAffected };
  }

  async fermer(): Promise<void> {
    await this.db.close(this.db.path);
  }
}

export async function ouvrirBase(chemin: string): Promise<BaseDonnees> {
  const base = new BaseDonnees(await SqlConnection.load(`sqlite:${chemin}`));
  // Before any write: a file that is not what Velmor made stays untouched.
  const refus = await controlerFichier(base, { neuveAdmise: true });
  if (refus !== null) {
    await base.fermer().catch(() => undefined);
    throw new Error(refus.texte);
  }
  await base.execute("PRAGMA foreign_keys = ON");
  await lancerMigrations(base);
  return base;
}

const requeteContenu =
  "SELECT (SELECT COUNT(*) FROM etudiant) AS etudiants, (SELECT COUNT(*) FROM cours) AS cours, " +
  "(SELECT COUNT(*) FROM seance) AS seances, (SELECT COUNT(*) FROM note) AS notes";

// Reads a backup copy's counts without migrating it. The database service
// creates a file that is missing, so nothing is loaded unless the file is
// there: a copy rotated away meanwhile must not come back empty.
export async function inspecterFichier(chemin: string): Promise<ContenuSauvegarde | null> {
  let connexion: SqlConnection;
  try {
    if (!(await pathExists(chemin))) return null;
    connexion = await SqlConnection.load(`sqlite:${chemin}`);
  } catch {
    return null;
  }
  let contenu: ContenuSauvegarde | null = null;
  try {
    [contenu = null] = await connexion.select<ContenuSauvegarde>(requeteContenu);
  } catch {
    contenu = null;
  }
  try {
    await connexion.close(connexion.path);
  } catch {
    return null;
  }
  return contenu;
}
