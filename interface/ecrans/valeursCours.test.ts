import { describe, expect, it } from "vitest";
import type { LignePlan } from "../fondation/kit/lignesPlan";
import type { Classe } from "@velmor/core/modeles";
import { classeGardee, coursValide, nouveauCours, parametresSaisis, partDeLaNote, volumeDe } from "./valeursCours";
import type { EtatCours } from "./valeursCours";

const ligne = (cle: number, titre: string, heures: string): LignePlan => ({ cle, id: null, titre, heures });

const etat = (autres: Partial<EtatCours> = {}): EtatCours => ({
  etablissementId: 1,
  classeId: 7,
  matiere: "  Réseaux  ",
  semestre: " S1 2025-26 ",
  volume: "30",
  bareme: 20,
  presenceMax: 5,
  inscrireTous: true,
  chapitres: [ligne(1, "", "")],
  ...autres,
});

const classe = (id: number, etablissementId: number, archive = false): Classe => ({
  id,
  etablissementId,
  libelle: `C${id}`,
  niveau: "Licence 2",
  anneeScolaire: "2025-2026",
  effectifAttendu: null,
  archive,
});

describe("parametresSaisis", () => {
  it.each([
    [20, 5, {}],
    [100, 5, { bareme: 100 }],
    [20, 6, { presenceMax: 6 }],
    [10, 0, { bareme: 10, presenceMax: 0 }],
  ])("a scale of %i, %s attendance points", (bareme, points, attendu) =>
    expect(parametresSaisis(bareme, points)).toEqual(attendu),
  );
});

describe("partDeLaNote", () => {
  it.each([
    [5, 20, 25],
    [5.5, 20, 28],
    [0.5, 100, 1],
    [8, 10, 80],
    [1.5, 20, 8],
  ])("%s points out of %s: %s %", (points, bareme, attendu) => expect(partDeLaNote(points, bareme)).toBe(attendu));
});

describe("nouveauCours", () => {
  it("the subject trimmed, the semester as typed, untitled chapters dropped with their hours", () => {
    const chapitres = [
      ligne(1, " Intro ", "2"),
      ligne(2, "  ", "4"),
      ligne(3, "TCP", ""),
      ligne(4, "UDP", "x"),
      ligne(5, "IP", "4,5"),
    ];
    expect(nouveauCours(etat({ chapitres, bareme: 100 }))).toEqual({
      classeId: 7,
      matiere: "Réseaux",
      semestre: " S1 2025-26 ",
      volumeHorairePrevu: 30,
      parametres: { bareme: 100 },
      chapitres: [
        { titre: "Intro", heuresPrevues: 2 },
        { titre: "TCP", heuresPrevues: 0 },
        { titre: "UDP", heuresPrevues: 0 },
        { titre: "IP", heuresPrevues: 4.5 },
      ],
      inscrireTous: true,
    });
  });

  it("a cleared volume counts as 0", () => expect(nouveauCours(etat({ volume: "" })).volumeHorairePrevu).toBe(0));
});

describe("volumeDe", () => {
  it.each([
    ["30", 30],
    ["", 0],
    ["22,5", 22.5],
    ["22.5", 22.5],
  ])("volume %j: %s h", (volume, attendu) => expect(volumeDe(etat({ volume }))).toBe(attendu));
});

describe("coursValide", () => {
  it.each([
    [{}, true],
    [{ matiere: " R " }, false],
    [{ classeId: 0 }, false],
    [{ volume: "22,5" }, true],
    [{ volume: "22,5 h" }, false],
    [{ chapitres: [ligne(1, "A", "4,5")] }, true],
    [{ chapitres: [ligne(1, "A", "4h30")] }, false],
  ])("%j: %s", (changement, attendu) => expect(coursValide(etat(changement))).toBe(attendu));
});

describe("classeGardee", () => {
  const classes = [classe(1, 10), classe(2, 20), classe(3, 10, true)];
  it.each([
    [10, 1, 1],
    [10, 2, 0],
    [10, 3, 0],
    [20, 2, 2],
    [10, 0, 0],
  ])("establishment %i, class %i: %i", (etablissement, id, attendu) =>
    expect(classeGardee(classes, etablissement, id)).toBe(attendu),
  );
});
