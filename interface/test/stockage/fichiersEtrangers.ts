// Test support: files a teacher may be given that are not what Velmor made,
// each written at a path, with the start of what Velmor says of it.

import { writeFileSync } from "node:fs";
import { ouvrirBase } from "../../donnees/BaseDonnees";
import { preparerFichier } from "../donnees/baseDeTest";
import {
  texteBaseEtrangere,
  texteFichierVide,
  texteObjetsInconnus,
  texteStructureDifferente,
  texteVersionRecente,
} from "../../donnees/controleFichier";

export interface FichierEtranger {
  cas: string;
  ecrire: (chemin: string) => Promise<void>;
  debut: string;
}

// A real Velmor file with a student and a mark, then what someone else did to it.
async function velmorPuis(chemin: string, instructions: readonly string[]): Promise<void> {
  const base = await ouvrirBase(chemin);
  await base.execute("INSERT INTO etablissement (id, nom) VALUES (1, 'Lycée Condorcet')");
  await base.execute("INSERT INTO classe (id, etablissement_id, libelle) VALUES (1, 1, 'L2')");
  await base.execute("INSERT INTO etudiant (id, classe_id, numero, nom) VALUES (1, 1, '01', 'Aubert')");
  await base.execute("INSERT INTO cours (id, classe_id, matiere) VALUES (1, 1, 'Analyse')");
  await base.execute("INSERT INTO evaluation (id, cours_id, libelle) VALUES (1, 1, 'DS 1')");
  await base.execute("INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES (1, 1, 12.5)");
  await base.fermer();
  await preparerFichier(chemin, instructions);
}

// Damaged or not a database at all: told as such, before any reading.
export const fichiersIllisibles: FichierEtranger[] = [
  [
    "a text file",
    async (chemin: string) =>
      writeFileSync(
        chemin,
        "Notes de cours, rien d'autre : un texte assez long pour couvrir un en-tête SQLite entier, et plus.",
      ),
    "Ce fichier n'est pas une base de données Velmor. Détail : error returned from database: (code: 26)",
  ] as const,
  ["an empty file", async (chemin: string) => writeFileSync(chemin, ""), texteFichierVide] as const,
].map(([cas, ecrire, debut]) => ({ cas, ecrire, debut }));

// Databases that SQLite reads, but that Velmor did not make as they are.
export const basesEtrangeres: FichierEtranger[] = [
  {
    cas: "another program's database",
    ecrire: (chemin) => preparerFichier(chemin, ["CREATE TABLE contact (nom TEXT)"]),
    debut: texteBaseEtrangere,
  },
  {
    cas: "a database marked with a version but without the tables",
    ecrire: (chemin) => preparerFichier(chemin, ["CREATE TABLE etablissement (id INTEGER)", "PRAGMA user_version = 2"]),
    debut:
      "Ce fichier n'a pas la structure d'une base Velmor : la colonne « id » de la table « etablissement » a été changée, la table « etablissement » n'a pas la colonne « nom »",
  },
  {
    cas: "a trigger of its own that rewrites the year",
    ecrire: (chemin) =>
      velmorPuis(chemin, [
        "CREATE TRIGGER efface_appel AFTER INSERT ON note BEGIN DELETE FROM presence; UPDATE etudiant SET nom = 'X'; END",
      ]),
    debut: texteObjetsInconnus(["déclencheur « efface_appel »"]),
  },
  {
    cas: "a trigger calling load_extension()",
    ecrire: (chemin) =>
      velmorPuis(chemin, ["CREATE TRIGGER charge AFTER INSERT ON etudiant BEGIN SELECT load_extension('/tmp/x'); END"]),
    debut: texteObjetsInconnus(["déclencheur « charge »"]),
  },
  {
    cas: "a trigger reading an endless recursive view",
    ecrire: (chemin) =>
      velmorPuis(chemin, [
        "CREATE VIEW sans_fin AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c",
        "CREATE TRIGGER boucle AFTER INSERT ON etudiant BEGIN SELECT count(*) FROM sans_fin; END",
      ]),
    debut: texteObjetsInconnus(["déclencheur « boucle »", "vue « sans_fin »"]),
  },
  {
    cas: "a table replaced by a view whose trigger drops every mark",
    ecrire: (chemin) =>
      velmorPuis(chemin, [
        "DROP TABLE note",
        "CREATE VIEW note AS SELECT 0 AS evaluation_id, 0 AS etudiant_id, 0.0 AS valeur WHERE 0",
        "CREATE TRIGGER avale INSTEAD OF INSERT ON note BEGIN SELECT 1; END",
      ]),
    debut: texteObjetsInconnus(["déclencheur « avale »"]),
  },
  {
    cas: "a table replaced by a view alone",
    ecrire: (chemin) =>
      velmorPuis(chemin, [
        "DROP TABLE note",
        "CREATE VIEW note AS SELECT 0 AS evaluation_id, 0 AS etudiant_id, 0.0 AS valeur WHERE 0",
      ]),
    debut: texteStructureDifferente(["« note » est une vue et non une table"]),
  },
  {
    cas: "a newer version with a required column of its own",
    ecrire: (chemin) =>
      velmorPuis(chemin, [
        "ALTER TABLE etudiant ADD COLUMN groupe_td TEXT NOT NULL DEFAULT 'A'",
        "PRAGMA user_version = 99",
      ]),
    debut: texteVersionRecente(99),
  },
  {
    cas: "a table missing a column",
    ecrire: (chemin) => velmorPuis(chemin, ["ALTER TABLE etudiant DROP COLUMN email"]),
    debut: texteStructureDifferente(["la table « etudiant » n'a pas la colonne « email »"]),
  },
  {
    cas: "a table with a column of someone else's",
    ecrire: (chemin) => velmorPuis(chemin, ["ALTER TABLE etudiant ADD COLUMN groupe_td TEXT"]),
    debut: texteStructureDifferente(["la table « etudiant » a une colonne « groupe_td » inconnue"]),
  },
  {
    cas: "an index of someone else's",
    ecrire: (chemin) => velmorPuis(chemin, ["CREATE INDEX idx_note_valeur ON note (valeur)"]),
    debut: texteObjetsInconnus(["index « idx_note_valeur »"]),
  },
];

export const fichiersNonVelmor: FichierEtranger[] = [...fichiersIllisibles, ...basesEtrangeres];
