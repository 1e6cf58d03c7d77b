import { gunzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { creerCoursPack, creerPackClasses } from "./creerPackClasses";
import type { Chapitre, Etudiant, LigneInscription, ResumeCours } from "./modeles";
import { encoderPack, estPackClasses } from "./packs";

const resume: ResumeCours = {
  cours: {
    id: 12,
    classeId: 4,
    matiere: "Réseaux",
    semestre: "S1 2025-26",
    volumeHorairePrevu: 30,
    parametresJson: '{"bareme":10}',
    archive: false,
  },
  classeLibelle: "BTS SIO 1",
  etablissementId: 2,
  etablissementNom: "Lycée Nord",
  nbInscrits: 4,
};

function ligne(
  id: number,
  numero: string,
  nom: string,
  statut: Etudiant["statut"],
  inscrit: boolean,
  externe = false,
): LigneInscription {
  return {
    etudiant: {
      id,
      classeId: externe ? 9 : 4,
      numero,
      nom,
      prenom: `P${id}`,
      matricule: `M-${id}`,
      email: `e${id}@ecole.fr`,
      statut,
    },
    inscrit,
    externe,
    classeLibelle: externe ? "BTS SIO 2" : "BTS SIO 1",
  };
}

const inscriptions = [
  ligne(31, "01", "Martin", "actif", true),
  ligne(32, "02", "Bernard", "abandon", true),
  ligne(33, "03", "Durand", "actif", false),
  ligne(90, "07", "Roux", "actif", true, true),
];

const chapitres: Chapitre[] = [
  { id: 52, coursId: 12, titre: "Routage", heuresPrevues: 6, ordre: 2 },
  { id: 51, coursId: 12, titre: "Adressage", heuresPrevues: 4.5, ordre: 1 },
];

describe("the classes pack", () => {
  it("keeps participants only, in enrolment order, with only the listed fields", () => {
    const cours = creerCoursPack(resume, inscriptions, chapitres);
    expect(cours.etudiants).toEqual([
      { id: 31, numero: "01", nom: "Martin", prenom: "P31" },
      { id: 90, numero: "07", nom: "Roux", prenom: "P90" },
    ]);
    expect(cours.chapitres.map((c) => c.id)).toEqual([51, 52]);
  });

  it("has these exact bytes once inflated", async () => {
    const pack = creerPackClasses([creerCoursPack(resume, inscriptions, chapitres)], "2025-10-06");
    expect(estPackClasses(pack)).toBe(true);
    const texte = gunzipSync(await encoderPack(pack)).toString("utf8");
    expect(texte).toBe(
      '{"type":"velmor.classes","version":1,"genereLe":"2025-10-06","cours":[' +
        '{"id":12,"matiere":"Réseaux","classeLibelle":"BTS SIO 1","etablissementNom":"Lycée Nord",' +
        '"etudiants":[{"id":31,"numero":"01","nom":"Martin","prenom":"P31"},{"id":90,"numero":"07","nom":"Roux","prenom":"P90"}],' +
        '"chapitres":[{"id":51,"titre":"Adressage","ordre":1},{"id":52,"titre":"Routage","ordre":2}]}]}',
    );
  });

  it("is written even without current courses", async () => {
    const pack = creerPackClasses([], "2026-01-31");
    expect(estPackClasses(pack)).toBe(true);
    expect(gunzipSync(await encoderPack(pack)).toString("utf8")).toBe(
      '{"type":"velmor.classes","version":1,"genereLe":"2026-01-31","cours":[]}',
    );
  });
});
