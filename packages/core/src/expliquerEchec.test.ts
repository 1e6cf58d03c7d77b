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
  ])('%j is read as "%s"', (texte, cause, phrase) => {
    expect(causeEchec(texte)).toBe(cause);
    expect(expliquerEchec(texte)).toBe(`${phrase} Détail : ${texte}`);
  });

  it.each([
    "error returned from database: (code: 787) FOREIGN KEY constraint failed",
    "error returned from database: (code: 1811) attempt to write a readonly database",
    "error returned from database: (code: 7) out of memory",
    "error returned from database: (code: 0) not an error",
    "attempted to acquire a connection on a closed pool",
    "failed to open file at path: /a (os error 4)",
    "error returned from database: (code: 1) too many SQL variables",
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
