import { describe, expect, it } from "vitest";
import { texteAucuneCopie } from "./frequencesSauvegarde";
import type { FrequenceSauvegarde } from "./frequencesSauvegarde";
import { cheminSeanceImportee, estCopieVide, formaterModification, ligneFichier, texteContenu } from "./textesReglages";

const comptes = (etablissements: number, cours: number, etudiants: number, seances: number) => ({
  etablissements,
  classes: 7,
  cours,
  etudiants,
  seances,
});

describe("ligneFichier", () => {
  it.each([
    [comptes(2, 5, 120, 48), 1468006, "1,4 Mo · 2 établissements · 5 cours · 120 étudiants · 48 séances"],
    [comptes(1, 1, 1, 1), 1536, "2 Ko · 1 établissement · 1 cours · 1 étudiant · 1 séance"],
    [comptes(0, 0, 0, 0), 0, "0 o · 0 établissement · 0 cours · 0 étudiant · 0 séance"],
    [comptes(3, 4, 9, 2), null, "3 établissements · 4 cours · 9 étudiants · 2 séances"],
  ])("%o with size %s", (statistiques, taille, attendu) => {
    expect(ligneFichier(statistiques, taille)).toBe(attendu);
    expect(ligneFichier(statistiques, taille)).not.toMatch(/[\u00a0\u202f]/);
  });
});

describe("a copy's contents", () => {
  it.each([
    [{ etudiants: 0, cours: 0, seances: 4, notes: 9 }, true],
    [{ etudiants: 1, cours: 0, seances: 0, notes: 0 }, false],
    [{ etudiants: 0, cours: 1, seances: 0, notes: 0 }, false],
    [null, false],
    [undefined, false],
  ])("%o is empty: %s", (contenu, vide) => {
    expect(estCopieVide(contenu)).toBe(vide);
  });

  it("reads students, courses, sessions and marks in that order", () => {
    expect(texteContenu({ etudiants: 12, cours: 3, seances: 40, notes: 7 })).toBe(
      "12 étud. · 3 cours · 40 séances · 7 notes",
    );
  });
});

describe("formaterModification", () => {
  it.each([
    [new Date(2025, 9, 6, 8, 5), "6 oct., 08:05"],
    [new Date(2026, 0, 31, 23, 59), "31 janv., 23:59"],
    [null, "—"],
  ])("%s gives %s", (date, attendu) => {
    expect(formaterModification(date)).toBe(attendu);
  });
});

describe("texteAucuneCopie", () => {
  it.each<[FrequenceSauvegarde, string]>([
    ["fermeture", "Aucune copie pour l'instant. La première sera créée à la prochaine fermeture."],
    ["quotidienne", "Aucune copie pour l'instant. La première sera créée au prochain lancement de la journée."],
    ["jamais", "Aucune copie pour l'instant. La première sera créée quand vous cliquerez sur « Copier maintenant »."],
  ])("%s", (frequence, attendu) => {
    expect(texteAucuneCopie(frequence)).toBe(attendu);
  });
});

describe("cheminSeanceImportee", () => {
  it.each([
    [4, "3f2a9c1e-0b7d-4e55-9a1c-2d3e4f5a6b7c", "/cours/4/seances?sel=3f2a9c1e-0b7d-4e55-9a1c-2d3e4f5a6b7c"],
    [12, "pack/un?deux&trois#4 5", "/cours/12/seances?sel=pack%2Fun%3Fdeux%26trois%234%205"],
  ])("course %s, session %s", (coursId, seanceId, attendu) => {
    expect(cheminSeanceImportee(coursId, seanceId)).toBe(attendu);
  });
});
