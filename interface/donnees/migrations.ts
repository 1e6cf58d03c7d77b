// The data file's schema, brought in by numbered scripts whose version the
// file records in PRAGMA user_version. Every statement is IF NOT EXISTS so a
// script cut short can run again from its start. The splitter cuts at every
// semicolon: none may appear in a comment or a literal.

import type { AccesSql } from "./accesSql";

export const migration0001 = `
-- Établissements, classes et étudiants
CREATE TABLE IF NOT EXISTS etablissement (
  id INTEGER PRIMARY KEY,
  nom TEXT NOT NULL,
  type TEXT NOT NULL DEFAULT 'École supérieure',
  ville TEXT NOT NULL DEFAULT '',
  logo BLOB, -- réservé, jamais écrit
  entete_export TEXT NOT NULL DEFAULT '',
  mention TEXT NOT NULL DEFAULT '',
  contact TEXT NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS classe (
  id INTEGER PRIMARY KEY,
  etablissement_id INTEGER NOT NULL REFERENCES etablissement(id),
  libelle TEXT NOT NULL,
  niveau TEXT NOT NULL DEFAULT '',
  annee_scolaire TEXT NOT NULL DEFAULT '',
  effectif_attendu INTEGER,
  archive INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS etudiant (
  id INTEGER PRIMARY KEY,
  classe_id INTEGER NOT NULL REFERENCES classe(id),
  -- numéro sur deux chiffres au moins, jamais réécrit
  numero TEXT NOT NULL,
  nom TEXT NOT NULL,
  prenom TEXT NOT NULL DEFAULT '',
  matricule TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  statut TEXT NOT NULL DEFAULT 'actif' CHECK (statut IN ('actif', 'abandon'))
);

-- Cours et plan
CREATE TABLE IF NOT EXISTS cours (
  id INTEGER PRIMARY KEY,
  classe_id INTEGER NOT NULL REFERENCES classe(id),
  matiere TEXT NOT NULL,
  semestre TEXT NOT NULL DEFAULT '',
  volume_horaire_prevu REAL NOT NULL DEFAULT 0,
  parametres_json TEXT NOT NULL DEFAULT '{}',
  archive INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS chapitre (
  id INTEGER PRIMARY KEY,
  cours_id INTEGER NOT NULL REFERENCES cours(id),
  titre TEXT NOT NULL,
  heures_prevues REAL NOT NULL DEFAULT 0,
  ordre INTEGER NOT NULL
);

-- Séances, appel, bonus et malus
CREATE TABLE IF NOT EXISTS seance (
  id TEXT PRIMARY KEY,
  cours_id INTEGER NOT NULL REFERENCES cours(id),
  date TEXT NOT NULL,
  heure_debut TEXT NOT NULL,
  heure_fin TEXT NOT NULL,
  chapitre_id INTEGER REFERENCES chapitre(id),
  methode TEXT NOT NULL DEFAULT 'CM',
  contenu TEXT NOT NULL DEFAULT '',
  objectifs TEXT NOT NULL DEFAULT '',
  supports TEXT NOT NULL DEFAULT '',
  travail_donne TEXT NOT NULL DEFAULT '',
  echeance TEXT,
  observations TEXT NOT NULL DEFAULT '',
  statut TEXT NOT NULL DEFAULT 'prevue' CHECK (statut IN ('prevue', 'brouillon', 'complete')),
  origine TEXT NOT NULL DEFAULT 'desktop' CHECK (origine IN ('desktop', 'mobile'))
);

CREATE TABLE IF NOT EXISTS presence (
  seance_id TEXT NOT NULL REFERENCES seance(id),
  etudiant_id INTEGER NOT NULL REFERENCES etudiant(id),
  statut TEXT NOT NULL CHECK (statut IN ('present', 'absent', 'justifie', 'retard')),
  PRIMARY KEY (seance_id, etudiant_id)
);

CREATE TABLE IF NOT EXISTS evenement (
  id INTEGER PRIMARY KEY,
  cours_id INTEGER NOT NULL REFERENCES cours(id),
  etudiant_id INTEGER NOT NULL REFERENCES etudiant(id),
  seance_id TEXT REFERENCES seance(id),
  valeur REAL NOT NULL,
  motif TEXT NOT NULL DEFAULT '',
  date TEXT NOT NULL
);

-- Évaluations et notes
CREATE TABLE IF NOT EXISTS evaluation (
  id INTEGER PRIMARY KEY,
  cours_id INTEGER NOT NULL REFERENCES cours(id),
  libelle TEXT NOT NULL,
  type TEXT NOT NULL DEFAULT 'DS',
  coefficient REAL NOT NULL DEFAULT 1,
  bareme REAL NOT NULL DEFAULT 20
);

CREATE TABLE IF NOT EXISTS note (
  evaluation_id INTEGER NOT NULL REFERENCES evaluation(id),
  etudiant_id INTEGER NOT NULL REFERENCES etudiant(id),
  valeur REAL NOT NULL,
  PRIMARY KEY (evaluation_id, etudiant_id)
);

CREATE TABLE IF NOT EXISTS inscription (
  cours_id INTEGER NOT NULL REFERENCES cours(id),
  etudiant_id INTEGER NOT NULL REFERENCES etudiant(id),
  date_inscription TEXT NOT NULL,
  PRIMARY KEY (cours_id, etudiant_id)
);

-- Packs de séance déjà versés
CREATE TABLE IF NOT EXISTS import_log (
  pack_id TEXT PRIMARY KEY,
  date_import TEXT NOT NULL
);

CREATE INDEX IF NOT EXISTS idx_classe_etab ON classe (etablissement_id);
CREATE INDEX IF NOT EXISTS idx_etudiant_classe ON etudiant (classe_id);
CREATE INDEX IF NOT EXISTS idx_cours_classe ON cours (classe_id);
CREATE INDEX IF NOT EXISTS idx_chapitre_cours ON chapitre (cours_id, ordre);
CREATE INDEX IF NOT EXISTS idx_seance_cours ON seance (cours_id, date);
CREATE INDEX IF NOT EXISTS idx_presence_etud ON presence (etudiant_id);
CREATE INDEX IF NOT EXISTS idx_evenement_cours ON evenement (cours_id, etudiant_id);
CREATE INDEX IF NOT EXISTS idx_evaluation_cours ON evaluation (cours_id);
CREATE INDEX IF NOT EXISTS idx_note_etudiant ON note (etudiant_id);
`;

export const migration0002 = `
-- Réglages qui voyagent avec le fichier
CREATE TABLE IF NOT EXISTS reglage (
  cle TEXT PRIMARY KEY,
  valeur TEXT NOT NULL
);
`;

export interface Migration {
  version: number;
  sql: string;
  // The tables its script creates, in its order.
  tables: readonly string[];
}

export const migrations: readonly Migration[] = [
  {
    version: 1,
    sql: migration0001,
    tables: [
      "etablissement",
      "classe",
      "etudiant",
      "cours",
      "chapitre",
      "seance",
      "presence",
      "evenement",
      "evaluation",
      "note",
      "inscription",
      "import_log",
    ],
  },
  { version: 2, sql: migration0002, tables: ["reglage"] },
];

// Every table a Velmor file may hold.
export const tablesVelmor: readonly string[] = migrations.flatMap((m) => m.tables);

export function decouperScript(script: string): string[] {
  return script
    .split(";")
    .map((morceau) =>
      morceau
        .split("\n")
        .filter((ligne) => !ligne.trim().startsWith("--"))
        .join("\n")
        .trim(),
    )
    .filter((instruction) => instruction !== "");
}

const requeteVersion = "PRAGMA user_version";

export async function lancerMigrations(base: AccesSql): Promise<void> {
  const lignes = await base.select(requeteVersion);
  const lue = lignes[0]?.user_version;
  const version = typeof lue === "number" ? lue : 0;
  for (const migration of migrations) {
    if (migration.version <= version) continue;
    for (const instruction of decouperScript(migration.sql)) {
      await base.execute(instruction);
    }
    // The pragma takes no bound value: the version is part of the text.
    await base.execute(`PRAGMA user_version = ${migration.version}`);
  }
}
