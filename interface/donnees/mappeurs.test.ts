import { describe, expect, it } from "vitest";
import {
  versClasse,
  versEtablissement,
  versEtudiant,
  versLigneInscription,
  versResumeCours,
  versSeance,
} from "./mappeurs";

const ligneClasse = {
  id: 4,
  etablissement_id: 7,
  libelle: "L2 Info",
  niveau: "Licence 2",
  annee_scolaire: "2025-2026",
  effectif_attendu: null,
  archive: 0,
};

const ligneEtudiant = {
  id: 12,
  classe_id: 4,
  numero: "01",
  nom: "Durand",
  prenom: "Léa",
  matricule: "M-9",
  email: "lea@ecole.fr",
  statut: "abandon",
};

describe("versClasse", () => {
  it.each<[unknown, boolean]>([
    [0, false],
    [1, true],
    [2, false],
    ["1", false],
    [null, false],
  ])("`archive` %j gives %j", (archive, attendu) => {
    expect(versClasse({ ...ligneClasse, archive }).archive).toBe(attendu);
  });

  it("copies each column into its field", () => {
    expect(versClasse({ ...ligneClasse, effectif_attendu: 30 })).toEqual({
      id: 4,
      etablissementId: 7,
      libelle: "L2 Info",
      niveau: "Licence 2",
      anneeScolaire: "2025-2026",
      effectifAttendu: 30,
      archive: false,
    });
  });
});

describe("versEtablissement", () => {
  it("ignores the logo's bytes", () => {
    const ligne = {
      id: 1,
      nom: "IUT",
      type: "Université",
      ville: "Lyon",
      logo: [137, 80, 78, 71],
      entete_export: "Département GEA",
      mention: "Licence pro",
      contact: "scol@iut.fr",
    };
    expect(versEtablissement(ligne)).toEqual({
      id: 1,
      nom: "IUT",
      type: "Université",
      ville: "Lyon",
      logo: null,
      enteteExport: "Département GEA",
      mention: "Licence pro",
      contact: "scol@iut.fr",
    });
  });
});

describe("versEtudiant", () => {
  it("keeps the number as text", () => {
    expect(versEtudiant(ligneEtudiant)).toEqual({
      id: 12,
      classeId: 4,
      numero: "01",
      nom: "Durand",
      prenom: "Léa",
      matricule: "M-9",
      email: "lea@ecole.fr",
      statut: "abandon",
    });
  });
});

describe("versResumeCours", () => {
  it("separates the course from its class and its establishment", () => {
    const ligne = {
      id: 3,
      classe_id: 4,
      matiere: "Réseaux",
      semestre: "S1 2025-26",
      volume_horaire_prevu: 24.5,
      parametres_json: '{"bareme":10}',
      archive: 1,
      classe_libelle: "L2 Info",
      etablissement_id: 7,
      etablissement_nom: "IUT",
      nb_inscrits: 28,
    };
    expect(versResumeCours(ligne)).toEqual({
      cours: {
        id: 3,
        classeId: 4,
        matiere: "Réseaux",
        semestre: "S1 2025-26",
        volumeHorairePrevu: 24.5,
        parametresJson: '{"bareme":10}',
        archive: true,
      },
      classeLibelle: "L2 Info",
      etablissementId: 7,
      etablissementNom: "IUT",
      nbInscrits: 28,
    });
  });
});

describe("versSeance", () => {
  it("copies the class log texts and the null values", () => {
    const ligne = {
      id: "c0ffee00-0000-4000-8000-000000000001",
      cours_id: 3,
      date: "2025-10-06",
      heure_debut: "08:00",
      heure_fin: "10:30",
      chapitre_id: null,
      methode: "TD",
      contenu: "Adressage",
      objectifs: "Sous-réseaux",
      supports: "Poly",
      travail_donne: "Exercices 1 à 4",
      echeance: null,
      observations: "Salle froide",
      statut: "brouillon",
      origine: "mobile",
    };
    expect(versSeance(ligne)).toEqual({
      id: "c0ffee00-0000-4000-8000-000000000001",
      coursId: 3,
      date: "2025-10-06",
      heureDebut: "08:00",
      heureFin: "10:30",
      chapitreId: null,
      methode: "TD",
      contenu: "Adressage",
      objectifs: "Sous-réseaux",
      supports: "Poly",
      travailDonne: "Exercices 1 à 4",
      echeance: null,
      observations: "Salle froide",
      statut: "brouillon",
      origine: "mobile",
    });
  });
});

describe("versLigneInscription", () => {
  it.each<[number, number, boolean, boolean]>([
    [1, 0, true, false],
    [0, 1, false, true],
  ])("`inscrit` %i and `externe` %i", (inscrit, externe, estInscrit, estExterne) => {
    const ligne = versLigneInscription({ ...ligneEtudiant, classe_libelle: "M1", inscrit, externe });
    expect(ligne).toEqual({
      etudiant: versEtudiant(ligneEtudiant),
      inscrit: estInscrit,
      externe: estExterne,
      classeLibelle: "M1",
    });
  });
});
