// What the engine refuses once a file is migrated: the four CHECK lists
// (case-sensitive) and foreign keys in both directions, with no cascade.

import { beforeAll, describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import type { BaseDonnees } from "./BaseDonnees";
import {
  baseMigree,
  classeDeTest,
  compter,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../test/donnees/baseDeTest";

const pilote = utiliserPilote();
const refusCheck = "error returned from database: (code: 275) CHECK constraint failed";
const refusCle = "error returned from database: (code: 787) FOREIGN KEY constraint failed";

let base: BaseDonnees;
let ids: { classe: number; etudiant: number; cours: number; seance: string; chapitre: number; evaluation: number };

beforeAll(async () => {
  const ouverte = await baseMigree(pilote);
  base = ouverte.base;
  const { depots } = ouverte;
  const classe = await classeDeTest(depots, await etablissementDeTest(depots));
  const [etudiant = 0] = await etudiantsDeTest(depots, classe, ["Alpha"]);
  const cours = await coursDeTest(depots, classe);
  await depots.chapitres.remplacer(cours, [{ id: null, titre: "Intro", heuresPrevues: 2 }]);
  const [chapitre] = await depots.chapitres.listerParCours(cours);
  const seance = await seanceDeTest(depots, cours, { chapitreId: chapitre?.id ?? null }, "prevue");
  await depots.presences.enregistrerAppel(seance, [{ etudiantId: etudiant, statut: "present" }]);
  const evaluation = await depots.evaluations.creer(cours, { libelle: "DS1", type: "DS", coefficient: 1, bareme: 20 });
  await depots.notes.enregistrer(evaluation, etudiant, 12);
  ids = { classe, etudiant, cours, seance, chapitre: chapitre?.id ?? 0, evaluation };
});

describe("the CHECK lists", () => {
  it.each<[string, string, string[], string[]]>([
    ["etudiant", "statut", ["actif", "abandon"], ["Actif", "ABANDON", "inactif", ""]],
    ["seance", "statut", ["prevue", "brouillon", "complete"], ["Prevue", "prévue", "terminee"]],
    ["seance", "origine", ["desktop", "mobile"], ["Mobile", "web"]],
    ["presence", "statut", ["present", "absent", "justifie", "retard"], ["Present", "ABSENT", "justifié", "excuse"]],
  ])("%s.%s", async (table, colonne, acceptes, refuses) => {
    const sql: Record<string, string> = {
      "etudiant.statut": "UPDATE etudiant SET statut = ? WHERE id = ?",
      "seance.statut": "UPDATE seance SET statut = ? WHERE id = ?",
      "seance.origine": "UPDATE seance SET origine = ? WHERE id = ?",
      "presence.statut": "UPDATE presence SET statut = ? WHERE seance_id = ?",
    };
    const requete = sql[`${table}.${colonne}`] ?? "";
    const cle = table === "etudiant" ? ids.etudiant : ids.seance;
    for (const valeur of acceptes) {
      expect((await base.execute(requete, [valeur, cle])).rowsAffected).toBe(1);
    }
    for (const valeur of refuses) {
      await expect(base.execute(requete, [valeur, cle])).rejects.toMatch(refusCheck);
    }
  });
});

describe("foreign keys", () => {
  it.each<[string, string, () => (string | number)[]]>([
    ["a class that has students and courses", "DELETE FROM classe WHERE id = ?", () => [ids.classe]],
    ["a course that has sessions, chapters and evaluations", "DELETE FROM cours WHERE id = ?", () => [ids.cours]],
    ["a session that has a roll call", "DELETE FROM seance WHERE id = ?", () => [ids.seance]],
    ["a chapter linked to a session", "DELETE FROM chapitre WHERE id = ?", () => [ids.chapitre]],
    ["a student who has a mark and is marked present", "DELETE FROM etudiant WHERE id = ?", () => [ids.etudiant]],
    ["an evaluation with marks", "DELETE FROM evaluation WHERE id = ?", () => [ids.evaluation]],
  ])("refuse to delete %s", async (_, requete, valeurs) => {
    await expect(base.execute(requete, valeurs())).rejects.toBe(refusCle);
  });

  it("have deleted nothing in cascade", async () => {
    const tables = ["classe", "etudiant", "cours", "chapitre", "seance", "presence", "evaluation", "note"];
    const comptes = await Promise.all(tables.map((t) => compter(base, t)));
    expect(comptes).toEqual(tables.map(() => 1));
  });

  it.each<[string, string, () => (string | number)[]]>([
    [
      "a class of an unknown establishment",
      "INSERT INTO classe (etablissement_id, libelle) VALUES (?, ?)",
      () => [999, "X"],
    ],
    [
      "a mark for an unknown evaluation",
      "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES (?, ?, ?)",
      () => [999, ids.etudiant, 10],
    ],
    [
      "an attendance mark for an unknown session",
      "INSERT INTO presence (seance_id, etudiant_id, statut) VALUES (?, ?, ?)",
      () => ["inconnue", ids.etudiant, "present"],
    ],
  ])("refuse %s", async (_, requete, valeurs) => {
    await expect(base.execute(requete, valeurs())).rejects.toBe(refusCle);
  });

  it("are on in every connection, even with several used at once", async () => {
    const essais = Array.from({ length: 6 }, () => base.execute("DELETE FROM classe WHERE id = ?", [ids.classe]));
    const issues = await Promise.allSettled(essais);
    expect(issues.map((i) => i.status)).toEqual(essais.map(() => "rejected"));
  });
});
