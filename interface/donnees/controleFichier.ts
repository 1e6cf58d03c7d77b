// What a Velmor file is, asked before the program writes anything to it or
// takes it in place of the data file: a version the program knows, the
// tables and columns its migrations build at that version, and nothing else
// (a trigger or a view of someone else's would act behind the program's back).

import { causeEchec, expliquerEchec, texteEchec } from "@velmor/core/expliquerEchec";
import { tablesVelmor } from "./migrations";
import { lireSchema, schemasDesMigrations, versionCourante } from "./schemaDesMigrations";
import type { LectureSql, ObjetSchema, Schema } from "./schemaDesMigrations";

export const suiteRefus = "Il n'a pas été modifié.";
export const texteFichierVide = "Ce fichier est vide : ce n'est pas une base de données Velmor.";
export const texteBaseEtrangere =
  "Ce fichier est une base de données, mais pas une base Velmor : il n'a pas les tables de Velmor.";
export const texteBaseAbimee = "Ce fichier est une base de données abîmée : SQLite y trouve des pages illisibles.";

export function texteVersionRecente(version: number): string {
  return (
    `Ce fichier a été écrit par une version plus récente de Velmor (format ${version}, ` +
    `celle-ci lit jusqu'au format ${versionCourante}) : mettez Velmor à jour pour l'ouvrir. ${suiteRefus}`
  );
}

export function texteObjetsInconnus(objets: readonly string[]): string {
  return `Ce fichier n'est pas une base Velmor : il contient des éléments que Velmor n'a pas créés (${objets.join(", ")}). ${suiteRefus}`;
}

export function texteStructureDifferente(ecarts: readonly string[]): string {
  return `Ce fichier n'a pas la structure d'une base Velmor : ${ecarts.join(", ")}. ${suiteRefus}`;
}

export type GenreRefus = "illisible" | "vide" | "etranger" | "recent" | "structure";

export interface RefusFichier {
  genre: GenreRefus;
  texte: string;
}

export interface OptionsControle {
  // The program's own file before its first migration: empty, or partly
  // made by a start cut short.
  neuveAdmise?: boolean;
  // SQLite's own page check too: for a copy about to replace the data file.
  integrite?: boolean;
}

const nomsDeType: Readonly<Record<string, string>> = {
  table: "table",
  view: "vue",
  trigger: "déclencheur",
  index: "index",
};

function designer(objet: ObjetSchema): string {
  return `${nomsDeType[objet.type] ?? objet.type} « ${objet.nom} »`;
}

// A column's description is [name, type, notnull, default, pk, hidden].
function colonnes(objet: ObjetSchema): Map<string, string> {
  try {
    const liste = JSON.parse(objet.colonnes) as unknown[][];
    return new Map(liste.map((c) => [String(c[0]), JSON.stringify(c)]));
  } catch {
    return new Map();
  }
}

function ecartsDeTable(lu: ObjetSchema, attendu: ObjetSchema): string[] {
  const nom = `la table « ${attendu.nom} »`;
  const dansFichier = colonnes(lu);
  const voulues = colonnes(attendu);
  const ecarts: string[] = [];
  for (const [colonne, forme] of voulues) {
    const trouvee = dansFichier.get(colonne);
    if (trouvee === undefined) ecarts.push(`${nom} n'a pas la colonne « ${colonne} »`);
    else if (trouvee !== forme) ecarts.push(`la colonne « ${colonne} » de ${nom} a été changée`);
  }
  for (const colonne of dansFichier.keys()) {
    if (!voulues.has(colonne)) ecarts.push(`${nom} a une colonne « ${colonne} » inconnue`);
  }
  if (ecarts.length === 0 && lu.forme !== attendu.forme) ecarts.push(`${nom} a été changée`);
  return ecarts;
}

function ecartsDe(lu: ObjetSchema, attendu: ObjetSchema): string[] {
  if (lu.type !== attendu.type)
    return [`« ${attendu.nom} » est une ${nomsDeType[lu.type] ?? lu.type} et non une ${attendu.type}`];
  if (lu.type === "table") return ecartsDeTable(lu, attendu);
  if (lu.table !== attendu.table || lu.colonnes !== attendu.colonnes) return [`l'${designer(attendu)} a été changé`];
  return [];
}

// Enough to say what is wrong without a wall of text.
function resumer(ecarts: string[]): string[] {
  return ecarts.length <= 4 ? ecarts : [...ecarts.slice(0, 4), "et d'autres différences"];
}

function comparer(lu: Schema, version: number, schemas: ReadonlyMap<number, Schema>): RefusFichier | null {
  const admis = schemas.get(versionCourante) ?? new Map<string, ObjetSchema>();
  const inconnus = [...lu.values()].filter((o) => !admis.has(o.nom));
  if (inconnus.length > 0) return { genre: "etranger", texte: texteObjetsInconnus(inconnus.map(designer)) };
  const ecarts: string[] = [];
  for (const objet of lu.values()) ecarts.push(...ecartsDe(objet, admis.get(objet.nom)!));
  // The tables of its own version must all be there; a later migration's
  // may already be, from an upgrade cut short.
  for (const attendu of (schemas.get(version) ?? new Map<string, ObjetSchema>()).values()) {
    if (attendu.type === "table" && !lu.has(attendu.nom)) ecarts.push(`la table « ${attendu.nom} » manque`);
  }
  return ecarts.length === 0 ? null : { genre: "structure", texte: texteStructureDifferente(resumer(ecarts)) };
}

// Without a folder to build the reference in (a home that cannot be
// written), what the migrations never make is still refused: a trigger, a
// view, a table of no migration.
function comparerSansReference(lu: Schema): RefusFichier | null {
  const inconnus = [...lu.values()].filter(
    (o) => (o.type !== "table" && o.type !== "index") || (o.type === "table" && !tablesVelmor.includes(o.nom)),
  );
  return inconnus.length === 0 ? null : { genre: "etranger", texte: texteObjetsInconnus(inconnus.map(designer)) };
}

function aDesTablesVelmor(lu: Schema): boolean {
  return [...lu.values()].some((o) => o.type === "table" && tablesVelmor.includes(o.nom));
}

interface Entete {
  pages: unknown;
  version: unknown;
}

// One reading statement: SQLite reads the header (a file that is not a
// database fails here), the page count and the version.
const requeteEntete =
  "SELECT (SELECT page_count FROM pragma_page_count) AS pages, " +
  "(SELECT user_version FROM pragma_user_version) AS version";
const requeteIntegrite = "SELECT group_concat(quick_check, ' ') AS controle FROM pragma_quick_check";

export function refusDeLecture(echec: unknown): RefusFichier {
  const texte = texteEchec(echec);
  return { genre: "illisible", texte: expliquerEchec(texte, causeEchec(texte) ?? "pas-une-base") };
}

// Null for a file the program may use; only reads.
export async function controlerFichier(acces: LectureSql, options: OptionsControle = {}): Promise<RefusFichier | null> {
  try {
    const [entete] = await acces.select<Entete>(requeteEntete);
    const pages = typeof entete?.pages === "number" ? entete.pages : 0;
    const version = typeof entete?.version === "number" ? Math.max(entete.version, 0) : 0;
    if (pages === 0 && !options.neuveAdmise) return { genre: "vide", texte: texteFichierVide };
    if (version > versionCourante) return { genre: "recent", texte: texteVersionRecente(version) };
    if (options.integrite) {
      const [etat] = await acces.select<{ controle: unknown }>(requeteIntegrite);
      if (etat?.controle !== "ok") return { genre: "illisible", texte: texteBaseAbimee };
    }
    const [lu, schemas] = await Promise.all([lireSchema(acces), schemasDesMigrations().catch(() => null)]);
    const refus = schemas === null ? comparerSansReference(lu) : comparer(lu, version, schemas);
    // A chosen file must have been made by Velmor; only the program's own
    // file may still await its first migration.
    if (version < 1 && !options.neuveAdmise && (refus === null || !aDesTablesVelmor(lu)))
      return { genre: "etranger", texte: texteBaseEtrangere };
    return refus;
  } catch (echec) {
    return refusDeLecture(echec);
  }
}
