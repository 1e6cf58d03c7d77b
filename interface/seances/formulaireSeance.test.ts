import { afterEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import type { Seance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { formulaireCreation, formulaireDepuisSeance, seanceDepuisFormulaire, textePresences } from "./formulaireSeance";

afterEach(() => remplacerHorloge(null));

const seance: Seance = {
  id: "s1",
  coursId: 4,
  date: "2025-10-06",
  heureDebut: "09:15",
  heureFin: "12:45",
  chapitreId: 7,
  methode: "TP",
  contenu: "c",
  objectifs: "o",
  supports: "s",
  travailDonne: "t",
  echeance: null,
  observations: "b",
  statut: "brouillon",
  origine: "mobile",
};

describe("formulaireSeance", () => {
  it("a new session starts on the local day, from 08:00 to 11:00, as CM, without a chapter", () => {
    // Half past midnight, local: the UTC date may still be the day before.
    remplacerHorloge(() => new Date(2026, 0, 1, 0, 30));
    expect(formulaireCreation()).toEqual({
      date: "2026-01-01",
      heureDebut: "08:00",
      heureFin: "11:00",
      chapitreId: null,
      methode: "CM",
      contenu: "",
      objectifs: "",
      supports: "",
      travailDonne: "",
      echeance: "",
      observations: "",
    });
  });

  it("a session fills the form, a null deadline becomes an empty text", () => {
    expect(formulaireDepuisSeance(seance)).toEqual({
      date: "2025-10-06",
      heureDebut: "09:15",
      heureFin: "12:45",
      chapitreId: 7,
      methode: "TP",
      contenu: "c",
      objectifs: "o",
      supports: "s",
      travailDonne: "t",
      echeance: "",
      observations: "b",
    });
    expect(formulaireDepuisSeance({ ...seance, echeance: "2025-10-13" }).echeance).toBe("2025-10-13");
  });

  it("saving trims the five texts, not the date or the times; an empty deadline becomes null", () => {
    const f = {
      ...formulaireDepuisSeance(seance),
      date: " 2025-10-06",
      heureDebut: "09:15 ",
      contenu: "  Routage  ",
      objectifs: "\tO ",
      supports: " S",
      travailDonne: "T\n",
      observations: "  ",
    };
    expect(seanceDepuisFormulaire(9, f)).toEqual({
      coursId: 9,
      date: " 2025-10-06",
      heureDebut: "09:15 ",
      heureFin: "12:45",
      chapitreId: 7,
      methode: "TP",
      contenu: "Routage",
      objectifs: "O",
      supports: "S",
      travailDonne: "T",
      echeance: null,
      observations: "",
    });
    expect(seanceDepuisFormulaire(9, { ...f, echeance: "2025-11-01" }).echeance).toBe("2025-11-01");
  });
});

describe("textePresences", () => {
  const marques = (comptes: Partial<Record<StatutPresence, number>>) => {
    const m = new Map<number, StatutPresence>();
    for (const [statut, n] of Object.entries(comptes) as [StatutPresence, number][]) {
      for (let i = 0; i < n; i++) m.set(m.size + 1, statut);
    }
    return m;
  };
  it.each([
    [{ present: 12, retard: 1 }, "12 présents \u00b7 1 retard \u00b7 0 absence"],
    [{ present: 1, retard: 2, absent: 2 }, "1 présent \u00b7 2 retards \u00b7 2 absences"],
    [{ absent: 1, justifie: 1 }, "0 présent \u00b7 0 retard \u00b7 1 absence \u00b7 1 justifiée"],
    [{ justifie: 3 }, "0 présent \u00b7 0 retard \u00b7 0 absence \u00b7 3 justifiées"],
  ])('%o gives "%s"', (comptes, texte) => {
    expect(textePresences(marques(comptes))).toBe(texte);
  });
});
