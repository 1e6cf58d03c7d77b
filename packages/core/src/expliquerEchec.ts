// A French sentence before the host's own text for the failures a teacher
// meets most; the host's text follows whole, for whoever has to look into it.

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
  | "ouverture-impossible";

export const phrasesEchec: Readonly<Record<CauseEchec, string>> = {
  introuvable: "Le fichier ou le dossier est introuvable.",
  "acces-refuse": "Le système refuse l'accès à ce fichier ou à ce dossier.",
  "disque-plein": "Le disque est plein : libérez de la place, puis réessayez.",
  "lecture-seule": "Le disque est en lecture seule : rien ne peut y être écrit.",
  "pas-une-base": "Ce fichier n'est pas une base de données Velmor.",
  "pack-illisible": "Ce fichier n'est pas un pack de séance lisible.",
  deplace:
    "Le fichier de données a été déplacé, remplacé ou supprimé, ou son disque retiré, pendant que Velmor l'avait ouvert : la modification n'a pas été enregistrée.",
  "lecture-seule-base": "Le fichier de données est en lecture seule : la modification n'a pas été enregistrée.",
  "support-perdu":
    "Le fichier de données ne peut plus être lu ni écrit : le disque ou la clé qui le porte a peut-être été retiré.",
  endommage: "Le fichier de données est endommagé.",
  occupe: "Le fichier de données est occupé par un autre programme : réessayez dans un instant.",
  "ouverture-impossible": "Le fichier ne peut être ni ouvert ni créé : son dossier est absent ou protégé en écriture.",
};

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
  1032: "deplace", // SQLITE_READONLY_DBMOVED
};
const parCodePrimaire: Readonly<Record<number, CauseEchec>> = {
  5: "occupe", // SQLITE_BUSY
  6: "occupe", // SQLITE_LOCKED
  8: "lecture-seule-base", // SQLITE_READONLY
  10: "support-perdu", // SQLITE_IOERR
  11: "endommage", // SQLITE_CORRUPT
  13: "disque-plein", // SQLITE_FULL
  14: "ouverture-impossible", // SQLITE_CANTOPEN
  26: "pas-une-base", // SQLITE_NOTADB
};

export function causeEchec(texte: string): CauseEchec | null {
  const systeme = /\(os error (\d+)\)/.exec(texte);
  const parSysteme = systeme ? parErreurSysteme[Number(systeme[1])] : undefined;
  if (parSysteme) return parSysteme;
  const base = /\(code: (\d+)\)/.exec(texte);
  if (!base) return null;
  const code = Number(base[1]);
  return parCodeEtendu[code] ?? parCodePrimaire[code & 0xff] ?? null;
}

export const separateurDetail = " Détail : ";

// A text that already carries a sentence of the table is left as it is, so
// that a failure passed on twice is not explained twice.
export function expliquerEchec(texte: string, cause: CauseEchec | null = causeEchec(texte)): string {
  if (cause === null) return texte;
  if (Object.values(phrasesEchec).some((phrase) => texte.includes(phrase))) return texte;
  return phrasesEchec[cause] + separateurDetail + texte;
}
