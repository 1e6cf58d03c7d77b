import { describe, expect, it } from "vitest";
import { causeEchec, expliquerEchec } from "./expliquerEchec";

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

  it.each([
    "error returned from database: (code: 787) FOREIGN KEY constraint failed",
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
    for (const texte of [expliquerEchec("x (os error 2)"), expliquerEchec("x", "pack-illisible")]) {
      expect(texte).not.toMatch(/[\u00A0\u202F]/);
    }
  });
});
