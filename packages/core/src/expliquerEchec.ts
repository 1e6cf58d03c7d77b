// A French sentence before the host's own text for the failures a teacher
// can meet; the host's text follows whole, for whoever has to look into it.

import { phraseEcritureRefusee } from "./fichierChange";

export type CauseEchec =
  | "introuvable"
  | "acces-refuse"
  | "disque-plein"
  | "lecture-seule"
  | "pas-une-base"
  | "pack-illisible"
  | "deplace"
  | "lecture-seule-base"
  | "support-perdu"
  | "endommage"
  | "occupe"
  | "ouverture-impossible"
  | "interrompue"
  | "annulee"
  | "valeur-manquante"
  | "element-absent"
  | "modification-refusee"
  | "structure-inattendue"
  | "structure-changee"
  | "memoire"
  | "trop-grand"
  | "secours-avant-reouverture"
  | "interne";

export const phrasesEchec: Readonly<Record<CauseEchec, string>> = {
  introuvable: "Le fichier ou le dossier est introuvable.",
  "acces-refuse": "Le système refuse l'accès à ce fichier ou à ce dossier.",
  "disque-plein": "Le disque est plein : libérez de la place, puis réessayez.",
  "lecture-seule": "Le disque est en lecture seule : rien ne peut y être écrit.",
  "pas-une-base": "Ce fichier n'est pas une base de données Velmor.",
  "pack-illisible": "Ce fichier n'est pas un pack de séance lisible.",
  deplace: phraseEcritureRefusee,
  "lecture-seule-base": "Le fichier de données est en lecture seule : la modification n'a pas été enregistrée.",
  "support-perdu":
    "Le fichier de données ne peut plus être lu ni écrit : le disque ou la clé qui le porte a peut-être été retiré.",
  endommage: "Le fichier de données est endommagé.",
  occupe: "Le fichier de données est occupé par un autre programme : réessayez dans un instant.",
  "ouverture-impossible": "Le fichier ne peut être ni ouvert ni créé : son dossier est absent ou protégé en écriture.",
  interrompue: "L'opération a pris trop de temps et a été arrêtée : rien n'a été enregistré.",
  annulee: "L'opération a été annulée avant sa fin : rien n'a été enregistré.",
  "valeur-manquante": "Une valeur obligatoire manque : la modification n'a pas été enregistrée.",
  "element-absent":
    "La modification porte sur un élément qui n'existe plus ou qui est encore utilisé ailleurs : elle n'a pas été enregistrée.",
  "modification-refusee":
    "La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée.",
  "structure-inattendue": "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor.",
  "structure-changee": "La structure du fichier de données a changé pendant l'opération : réessayez.",
  memoire: "La mémoire de l'ordinateur ne suffit plus : fermez d'autres programmes, puis réessayez.",
  "trop-grand": "Les données à enregistrer sont trop grandes : la modification n'a pas été enregistrée.",
  "secours-avant-reouverture":
    "Le fichier de données avait changé pendant que Velmor l'avait ouvert, et la copie de secours de ce que Velmor en gardait n'a pas pu être faite : il n'a pas été rouvert, pour que rien ne soit perdu. Libérez de la place ou rendez son dossier modifiable, puis ouvrez-le de nouveau avec « Ouvrir un autre fichier… », sans fermer Velmor.",
  interne: "La base de données a signalé une erreur interne de Velmor : l'opération n'a pas abouti.",
};

// The host's text when the path is opened again over a changed file whose
// rescue copy failed: the file stays open as it was.
export const texteSecoursAvantReouverture =
  "the data file changed under the program and the rescue copy of what it held could not be made: ";

// "(os error N)" ends a file service failure: N is errno.
const parErreurSysteme: Readonly<Record<number, CauseEchec>> = {
  2: "introuvable",
  5: "support-perdu", // EIO
  6: "support-perdu", // ENXIO
  13: "acces-refuse",
  19: "support-perdu", // ENODEV
  28: "disque-plein",
  30: "lecture-seule",
  107: "support-perdu", // ENOTCONN, a network share gone
};

// "(code: N)" opens a database failure: N is SQLite's extended result code,
// whose low byte is the primary one. An extended code is looked up first
// where it says more than its family.
const parCodeEtendu: Readonly<Record<number, CauseEchec>> = {
  787: "element-absent", // SQLITE_CONSTRAINT_FOREIGNKEY
  1032: "deplace", // SQLITE_READONLY_DBMOVED
  1299: "valeur-manquante", // SQLITE_CONSTRAINT_NOTNULL
};
// Every primary code the database service can still return; SQLITE_AUTH and
// SQLITE_RANGE cannot be (no authorizer, values counted before binding).
const parCodePrimaire: Readonly<Record<number, CauseEchec>> = {
  1: "structure-inattendue", // SQLITE_ERROR: no such table or column, a refused trigger
  2: "interne", // SQLITE_INTERNAL
  3: "acces-refuse", // SQLITE_PERM
  4: "annulee", // SQLITE_ABORT
  5: "occupe", // SQLITE_BUSY
  6: "occupe", // SQLITE_LOCKED
  7: "memoire", // SQLITE_NOMEM
  8: "lecture-seule-base", // SQLITE_READONLY
  9: "interrompue", // SQLITE_INTERRUPT: past the host's time limit, or the close
  10: "support-perdu", // SQLITE_IOERR
  11: "endommage", // SQLITE_CORRUPT
  13: "disque-plein", // SQLITE_FULL
  14: "ouverture-impossible", // SQLITE_CANTOPEN
  15: "occupe", // SQLITE_PROTOCOL: a lock race of the write-ahead log
  17: "structure-changee", // SQLITE_SCHEMA
  18: "trop-grand", // SQLITE_TOOBIG
  19: "modification-refusee", // SQLITE_CONSTRAINT
  20: "modification-refusee", // SQLITE_MISMATCH: a value its column cannot hold
  21: "interne", // SQLITE_MISUSE
  26: "pas-une-base", // SQLITE_NOTADB
};

export function causeEchec(texte: string): CauseEchec | null {
  // Its own cause comes first: the copy's failure follows it in the text.
  if (texte.includes(texteSecoursAvantReouverture)) return "secours-avant-reouverture";
  const systeme = /\(os error (\d+)\)/.exec(texte);
  const parSysteme = systeme ? parErreurSysteme[Number(systeme[1])] : undefined;
  if (parSysteme) return parSysteme;
  const base = /\(code: (\d+)\)/.exec(texte);
  if (!base) return null;
  const code = Number(base[1]);
  return parCodeEtendu[code] ?? parCodePrimaire[code & 0xff] ?? null;
}

// The text of any failure: the host's arrive as plain text, the page's as
// Error objects.
export function texteEchec(echec: unknown): string {
  return echec instanceof Error ? echec.message : String(echec);
}

export const separateurDetail = " Détail : ";

// A text that already carries a sentence of the table is left as it is, so
// that a failure passed on twice is not explained twice.
export function expliquerEchec(texte: string, cause: CauseEchec | null = causeEchec(texte)): string {
  if (cause === null) return texte;
  if (Object.values(phrasesEchec).some((phrase) => texte.includes(phrase))) return texte;
  return phrasesEchec[cause] + separateurDetail + texte;
}
