// A French sentence before the host's own text for the failures a teacher
// meets most; the host's text follows whole, for whoever has to look into it.

export type CauseEchec =
  "introuvable" | "acces-refuse" | "disque-plein" | "lecture-seule" | "pas-une-base" | "pack-illisible";

export const phrasesEchec: Readonly<Record<CauseEchec, string>> = {
  introuvable: "Le fichier ou le dossier est introuvable.",
  "acces-refuse": "Le système refuse l'accès à ce fichier ou à ce dossier.",
  "disque-plein": "Le disque est plein : libérez de la place, puis réessayez.",
  "lecture-seule": "Le disque est en lecture seule : rien ne peut y être écrit.",
  "pas-une-base": "Ce fichier n'est pas une base de données Velmor.",
  "pack-illisible": "Ce fichier n'est pas un pack de séance lisible.",
};

// "(os error N)" ends a file service failure, "(code: N)" opens a database one.
const parErreurSysteme: Readonly<Record<string, CauseEchec>> = {
  "2": "introuvable",
  "13": "acces-refuse",
  "28": "disque-plein",
  "30": "lecture-seule",
};
const parCodeBase: Readonly<Record<string, CauseEchec>> = {
  "13": "disque-plein",
  "26": "pas-une-base",
};

export function causeEchec(texte: string): CauseEchec | null {
  const systeme = /\(os error (\d+)\)/.exec(texte);
  if (systeme && parErreurSysteme[systeme[1]!]) return parErreurSysteme[systeme[1]!]!;
  const base = /\(code: (\d+)\)/.exec(texte);
  if (base && parCodeBase[base[1]!]) return parCodeBase[base[1]!]!;
  return null;
}

export const separateurDetail = " Détail : ";

// A text that already carries a sentence of the table is left as it is, so
// that a failure passed on twice is not explained twice.
export function expliquerEchec(texte: string, cause: CauseEchec | null = causeEchec(texte)): string {
  if (cause === null) return texte;
  if (Object.values(phrasesEchec).some((phrase) => texte.includes(phrase))) return texte;
  return phrasesEchec[cause] + separateurDetail + texte;
}
