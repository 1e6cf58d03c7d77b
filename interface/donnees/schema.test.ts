// The schema as a migrated file holds it, read back from the engine.

import { beforeAll, describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import type { BaseDonnees } from "./BaseDonnees";
import { baseMigree } from "../test/donnees/baseDeTest";

const pilote = utiliserPilote();
let base: BaseDonnees;

beforeAll(async () => {
  base = (await baseMigree(pilote)).base;
});

const colonnes: Record<string, string[]> = {
  etablissement: [
    "id INTEGER PK1",
    "nom TEXT NOT NULL",
    "type TEXT NOT NULL DEFAULT 'École supérieure'",
    "ville TEXT NOT NULL DEFAULT ''",
    "logo BLOB",
    "entete_export TEXT NOT NULL DEFAULT ''",
    "mention TEXT NOT NULL DEFAULT ''",
    "contact TEXT NOT NULL DEFAULT ''",
  ],
  classe: [
    "id INTEGER PK1",
    "etablissement_id INTEGER NOT NULL",
    "libelle TEXT NOT NULL",
    "niveau TEXT NOT NULL DEFAULT ''",
    "annee_scolaire TEXT NOT NULL DEFAULT ''",
    "effectif_attendu INTEGER",
    "archive INTEGER NOT NULL DEFAULT 0",
  ],
  etudiant: [
    "id INTEGER PK1",
    "classe_id INTEGER NOT NULL",
    "numero TEXT NOT NULL",
    "nom TEXT NOT NULL",
    "prenom TEXT NOT NULL DEFAULT ''",
    "matricule TEXT NOT NULL DEFAULT ''",
    "email TEXT NOT NULL DEFAULT ''",
    "statut TEXT NOT NULL DEFAULT 'actif'",
  ],
  cours: [
    "id INTEGER PK1",
    "classe_id INTEGER NOT NULL",
    "matiere TEXT NOT NULL",
    "semestre TEXT NOT NULL DEFAULT ''",
    "volume_horaire_prevu REAL NOT NULL DEFAULT 0",
    "parametres_json TEXT NOT NULL DEFAULT '{}'",
    "archive INTEGER NOT NULL DEFAULT 0",
  ],
  chapitre: [
    "id INTEGER PK1",
    "cours_id INTEGER NOT NULL",
    "titre TEXT NOT NULL",
    "heures_prevues REAL NOT NULL DEFAULT 0",
    "ordre INTEGER NOT NULL",
  ],
  seance: [
    "id TEXT PK1",
    "cours_id INTEGER NOT NULL",
    "date TEXT NOT NULL",
    "heure_debut TEXT NOT NULL",
    "heure_fin TEXT NOT NULL",
    "chapitre_id INTEGER",
    "methode TEXT NOT NULL DEFAULT 'CM'",
    "contenu TEXT NOT NULL DEFAULT ''",
    "objectifs TEXT NOT NULL DEFAULT ''",
    "supports TEXT NOT NULL DEFAULT ''",
    "travail_donne TEXT NOT NULL DEFAULT ''",
    "echeance TEXT",
    "observations TEXT NOT NULL DEFAULT ''",
    "statut TEXT NOT NULL DEFAULT 'prevue'",
    "origine TEXT NOT NULL DEFAULT 'desktop'",
  ],
  presence: ["seance_id TEXT NOT NULL PK1", "etudiant_id INTEGER NOT NULL PK2", "statut TEXT NOT NULL"],
  evenement: [
    "id INTEGER PK1",
    "cours_id INTEGER NOT NULL",
    "etudiant_id INTEGER NOT NULL",
    "seance_id TEXT",
    "valeur REAL NOT NULL",
    "motif TEXT NOT NULL DEFAULT ''",
    "date TEXT NOT NULL",
  ],
  evaluation: [
    "id INTEGER PK1",
    "cours_id INTEGER NOT NULL",
    "libelle TEXT NOT NULL",
    "type TEXT NOT NULL DEFAULT 'DS'",
    "coefficient REAL NOT NULL DEFAULT 1",
    "bareme REAL NOT NULL DEFAULT 20",
  ],
  note: ["evaluation_id INTEGER NOT NULL PK1", "etudiant_id INTEGER NOT NULL PK2", "valeur REAL NOT NULL"],
  inscription: ["cours_id INTEGER NOT NULL PK1", "etudiant_id INTEGER NOT NULL PK2", "date_inscription TEXT NOT NULL"],
  import_log: ["pack_id TEXT PK1", "date_import TEXT NOT NULL"],
  reglage: ["cle TEXT PK1", "valeur TEXT NOT NULL"],
};

const references: Record<string, string[]> = {
  etablissement: [],
  classe: ["etablissement_id → etablissement(id)"],
  etudiant: ["classe_id → classe(id)"],
  cours: ["classe_id → classe(id)"],
  chapitre: ["cours_id → cours(id)"],
  seance: ["chapitre_id → chapitre(id)", "cours_id → cours(id)"],
  presence: ["etudiant_id → etudiant(id)", "seance_id → seance(id)"],
  evenement: ["cours_id → cours(id)", "etudiant_id → etudiant(id)", "seance_id → seance(id)"],
  evaluation: ["cours_id → cours(id)"],
  note: ["etudiant_id → etudiant(id)", "evaluation_id → evaluation(id)"],
  inscription: ["cours_id → cours(id)", "etudiant_id → etudiant(id)"],
  import_log: [],
  reglage: [],
};

const index = [
  "idx_chapitre_cours chapitre (cours_id, ordre)",
  "idx_classe_etab classe (etablissement_id)",
  "idx_cours_classe cours (classe_id)",
  "idx_etudiant_classe etudiant (classe_id)",
  "idx_evaluation_cours evaluation (cours_id)",
  "idx_evenement_cours evenement (cours_id, etudiant_id)",
  "idx_note_etudiant note (etudiant_id)",
  "idx_presence_etud presence (etudiant_id)",
  "idx_seance_cours seance (cours_id, date)",
];

interface ColonneLue {
  name: string;
  type: string;
  notnull: number;
  dflt_value: string | null;
  pk: number;
}

describe("the schema of a migrated file", () => {
  it("holds exactly the thirteen tables", async () => {
    const lignes = await base.select<{ name: string }>(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name",
    );
    expect(lignes.map((l) => l.name)).toEqual(Object.keys(colonnes).sort());
  });

  it.each(Object.entries(colonnes))("columns of %s", async (table, attendues) => {
    const lues = await base.select<ColonneLue>(
      'SELECT name, type, "notnull", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid',
      [table],
    );
    const decrites = lues.map(
      (c) =>
        c.name +
        " " +
        c.type +
        (c.notnull ? " NOT NULL" : "") +
        (c.dflt_value === null ? "" : ` DEFAULT ${c.dflt_value}`) +
        (c.pk ? ` PK${c.pk}` : ""),
    );
    expect(decrites).toEqual(attendues);
  });

  it.each(Object.entries(references))("references of %s, without cascade", async (table, attendues) => {
    const lues = await base.select<{ from: string; table: string; to: string; on_delete: string; on_update: string }>(
      'SELECT "from", "table", "to", on_delete, on_update FROM pragma_foreign_key_list(?) ORDER BY "from"',
      [table],
    );
    expect(lues.map((r) => `${r.from} → ${r.table}(${r.to})`)).toEqual(attendues);
    expect(lues.every((r) => r.on_delete === "NO ACTION" && r.on_update === "NO ACTION")).toBe(true);
  });

  it("carries the nine indexes, none of them unique", async () => {
    const lus = await base.select<{ name: string; tbl_name: string; colonnes: string; uniques: number }>(
      "SELECT m.name, m.tbl_name, " +
        "(SELECT group_concat(name, ', ') FROM (SELECT name FROM pragma_index_info(m.name) ORDER BY seqno)) AS colonnes, " +
        '(SELECT COUNT(*) FROM pragma_index_list(m.tbl_name) l WHERE l.name = m.name AND l."unique" = 1) AS uniques ' +
        "FROM sqlite_master m WHERE m.type = 'index' AND m.sql IS NOT NULL ORDER BY m.name",
    );
    expect(lus.map((i) => `${i.name} ${i.tbl_name} (${i.colonnes})`)).toEqual(index);
    expect(lus.every((i) => i.uniques === 0)).toBe(true);
  });

  it("has no UNIQUE constraint, and no CHECK outside the four lists", async () => {
    const lignes = await base.select<{ name: string; sql: string }>(
      "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name",
    );
    const avecCheck = lignes.filter((l) => l.sql.includes("CHECK")).map((l) => l.name);
    expect(avecCheck).toEqual(["etudiant", "presence", "seance"]);
    expect(lignes.filter((l) => /UNIQUE|AUTOINCREMENT|ON DELETE|ON UPDATE/i.test(l.sql))).toEqual([]);
    const [seance] = lignes.filter((l) => l.name === "seance");
    expect(seance?.sql.match(/CHECK/g)).toHaveLength(2);
  });
});
