import { describe, expect, it } from "vitest";
import { causeEchec, expliquerEchec, phrasesEchec } from "./expliquerEchec";
import type { CauseEchec } from "./expliquerEchec";

const introuvable = "Le fichier ou le dossier est introuvable. Détail : ";
const refuse = "Le système refuse l'accès à ce fichier ou à ce dossier. Détail : ";
const plein = "Le disque est plein : libérez de la place, puis réessayez. Détail : ";
const lectureSeule = "Le disque est en lecture seule : rien ne peut y être écrit. Détail : ";
const pasUneBase = "Ce fichier n'est pas une base de données Velmor. Détail : ";

describe("expliquerEchec", () => {
  it.each([
    [
      "failed to open file at path: /home/prof/absent/releve.pdf (os error 2)",
      introuvable + "failed to open file at path: /home/prof/absent/releve.pdf (os error 2)",
    ],
    [
      "failed to create directory at path: /srv/velmor/sauvegardes: Permission denied (os error 13)",
      refuse + "failed to create directory at path: /srv/velmor/sauvegardes: Permission denied (os error 13)",
    ],
    [
      "failed to write bytes to file at path: /media/cle/a.pdf: No space left on device (os error 28)",
      plein + "failed to write bytes to file at path: /media/cle/a.pdf: No space left on device (os error 28)",
    ],
    [
      "error returned from database: (code: 13) database or disk is full",
      plein + "error returned from database: (code: 13) database or disk is full",
    ],
    [
      "failed to open file at path: /media/cd/a.pdf: Read-only file system (os error 30)",
      lectureSeule + "failed to open file at path: /media/cd/a.pdf: Read-only file system (os error 30)",
    ],
    [
      "error returned from database: (code: 26) file is not a database",
      pasUneBase + "error returned from database: (code: 26) file is not a database",
    ],
    // The rescue's own failure (a full disk here) is the detail, not the cause.
    [
      "the data file changed under the program and the rescue copy of what it held could not be made: error communicating with database: No space left on device (os error 28)",
      phrasesEchec["secours-avant-reouverture"] +
        " Détail : the data file changed under the program and the rescue copy of what it held could not be made: error communicating with database: No space left on device (os error 28)",
    ],
  ])("%j gets its French sentence first and stays whole after it", (texte, attendu) => {
    expect(expliquerEchec(texte)).toBe(attendu);
  });

  const deplace =
    "Le fichier de données a été déplacé, remplacé ou supprimé, ou son disque retiré, pendant que Velmor l'avait ouvert : la modification n'a pas été enregistrée.";
  const lectureSeuleBase = "Le fichier de données est en lecture seule : la modification n'a pas été enregistrée.";
  const supportPerdu =
    "Le fichier de données ne peut plus être lu ni écrit : le disque ou la clé qui le porte a peut-être été retiré.";
  const occupe = "Le fichier de données est occupé par un autre programme : réessayez dans un instant.";
  const ouverture = "Le fichier ne peut être ni ouvert ni créé : son dossier est absent ou protégé en écriture.";

  const interrompue = "L'opération a pris trop de temps et a été arrêtée : rien n'a été enregistré.";
  const annulee = "L'opération a été annulée avant sa fin : rien n'a été enregistré.";
  const manquante = "Une valeur obligatoire manque : la modification n'a pas été enregistrée.";
  const absent =
    "La modification porte sur un élément qui n'existe plus ou qui est encore utilisé ailleurs : elle n'a pas été enregistrée.";
  const refusee = "La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée.";
  const structure = "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor.";
  const changee = "La structure du fichier de données a changé pendant l'opération : réessayez.";
  const refuseAcces = "Le système refuse l'accès à ce fichier ou à ce dossier.";
  const memoire = "La mémoire de l'ordinateur ne suffit plus : fermez d'autres programmes, puis réessayez.";
  const tropGrand = "Les données à enregistrer sont trop grandes : la modification n'a pas été enregistrée.";
  const interne = "La base de données a signalé une erreur interne de Velmor : l'opération n'a pas abouti.";

  it.each([
    // The extended code says more than its family.
    ["error returned from database: (code: 1032) attempt to write a readonly database", "deplace", deplace],
    [
      "error returned from database: (code: 1032) database file moved, replaced or deleted since it was opened",
      "deplace",
      deplace,
    ],
    ["(code: 8) attempt to write a readonly database", "lecture-seule-base", lectureSeuleBase],
    [
      "error returned from database: (code: 264) attempt to write a readonly database",
      "lecture-seule-base",
      lectureSeuleBase,
    ],
    ["error returned from database: (code: 10) disk I/O error", "support-perdu", supportPerdu],
    ["error returned from database: (code: 1802) disk I/O error", "support-perdu", supportPerdu],
    ["error returned from database: (code: 522) disk I/O error", "support-perdu", supportPerdu],
    ["failed to read file at path: /media/cle/a.db: Input/output error (os error 5)", "support-perdu", supportPerdu],
    [
      "failed to open file at path: /media/cle/a.db: No such device or address (os error 6)",
      "support-perdu",
      supportPerdu,
    ],
    ["failed to open file at path: /media/cle/a.db: No such device (os error 19)", "support-perdu", supportPerdu],
    [
      "failed to write to /mnt/partage/a.db: Transport endpoint is not connected (os error 107)",
      "support-perdu",
      supportPerdu,
    ],
    [
      "error returned from database: (code: 13) database or disk is full",
      "disque-plein",
      "Le disque est plein : libérez de la place, puis réessayez.",
    ],
    [
      "error returned from database: (code: 11) database disk image is malformed",
      "endommage",
      "Le fichier de données est endommagé.",
    ],
    [
      "error returned from database: (code: 267) database disk image is malformed",
      "endommage",
      "Le fichier de données est endommagé.",
    ],
    [
      "error returned from database: (code: 26) file is not a database",
      "pas-une-base",
      "Ce fichier n'est pas une base de données Velmor.",
    ],
    ["error returned from database: (code: 5) database is locked", "occupe", occupe],
    ["error returned from database: (code: 261) database is locked", "occupe", occupe],
    ["error returned from database: (code: 6) database table is locked", "occupe", occupe],
    ["error returned from database: (code: 14) unable to open database file", "ouverture-impossible", ouverture],
    ["error returned from database: (code: 1038) unable to open database file", "ouverture-impossible", ouverture],
    // What the statements themselves can meet.
    ["error returned from database: (code: 9) interrupted", "interrompue", interrompue],
    ["error returned from database: (code: 4) callback requested query abort", "annulee", annulee],
    ["error returned from database: (code: 516) abort due to ROLLBACK", "annulee", annulee],
    ["error returned from database: (code: 1299) NOT NULL constraint failed: cours.nom", "valeur-manquante", manquante],
    ["error returned from database: (code: 787) FOREIGN KEY constraint failed", "element-absent", absent],
    ["error returned from database: (code: 2067) UNIQUE constraint failed: c.a", "modification-refusee", refusee],
    ["error returned from database: (code: 275) CHECK constraint failed: statut", "modification-refusee", refusee],
    [
      "error returned from database: (code: 1811) attempt to write a readonly database",
      "modification-refusee",
      refusee,
    ],
    ["error returned from database: (code: 19) constraint failed", "modification-refusee", refusee],
    ["error returned from database: (code: 20) datatype mismatch", "modification-refusee", refusee],
    ["error returned from database: (code: 1) no such column: statut", "structure-inattendue", structure],
    ["error returned from database: (code: 1) no such table: seance", "structure-inattendue", structure],
    ["error returned from database: (code: 1) unsafe use of load_extension()", "structure-inattendue", structure],
    ["error returned from database: (code: 1) too many SQL variables", "structure-inattendue", structure],
    ["error returned from database: (code: 17) database schema has changed", "structure-changee", changee],
    ["error returned from database: (code: 3) access permission denied", "acces-refuse", refuseAcces],
    ["error returned from database: (code: 7) out of memory", "memoire", memoire],
    ["error returned from database: (code: 15) locking protocol", "occupe", occupe],
    ["error returned from database: (code: 18) string or blob too big", "trop-grand", tropGrand],
    ["error returned from database: (code: 2) internal logic error", "interne", interne],
    ["error returned from database: (code: 21) bad parameter or other API misuse", "interne", interne],
  ])('%j is read as "%s"', (texte, cause, phrase) => {
    expect(causeEchec(texte)).toBe(cause);
    expect(expliquerEchec(texte)).toBe(`${phrase} Détail : ${texte}`);
  });

  it.each([
    "error returned from database: (code: 0) not an error",
    // No authorizer is set and values are counted before binding.
    "error returned from database: (code: 23) authorization denied",
    "error returned from database: (code: 25) column index out of range",
    "attempted to acquire a connection on a closed pool",
    "failed to open file at path: /a (os error 4)",
    "failed to open file at path: /a (os error 20)",
    "failed to open file at path: /a (os error 128)",
    "error returned from database: (code: 130) x",
    "os error 2",
    "code: 13",
    "forbidden path: /etc/passwd",
    "database velmor.db not loaded",
    "Ce pack appartient au cours « Chimie », introuvable sur ce poste. Rien n'a été créé.",
    "",
  ])("%j is left as it is", (texte) => {
    expect(causeEchec(texte)).toBeNull();
    expect(expliquerEchec(texte)).toBe(texte);
  });

  it("a text already explained is not explained again", () => {
    const une = expliquerEchec("failed to remove path: /a (os error 13)");
    expect(expliquerEchec(une)).toBe(une);
    expect(expliquerEchec(`Avant. ${une}`)).toBe(`Avant. ${une}`);
  });

  it("the file service's cause wins over a database code in the same text", () => {
    expect(causeEchec("error returned from database: (code: 26) x (os error 28)")).toBe("disque-plein");
  });

  it.each([
    ["JSON Parse error: Unrecognized token '\u0001'", "JSON Parse error: Unrecognized token '\u0001'"],
    ['JSON Parse error: Unexpected identifier "ceci"', 'JSON Parse error: Unexpected identifier "ceci"'],
    ["", ""],
  ])("a pack that cannot be read: %j", (detail, garde) => {
    expect(expliquerEchec(detail, "pack-illisible")).toBe(
      `Ce fichier n'est pas un pack de séance lisible. Détail : ${garde}`,
    );
  });

  it("writes plain spaces only", () => {
    const textes = [
      expliquerEchec("x (os error 2)"),
      expliquerEchec("x", "pack-illisible"),
      ...Object.keys(phrasesEchec).map((cause) => expliquerEchec("x", cause as CauseEchec)),
    ];
    for (const texte of textes) {
      expect(texte).not.toMatch(/[\u00A0\u202F]/);
    }
  });
});
