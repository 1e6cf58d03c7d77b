// Test support of the phone panel: one course in a data file, and a session
// pack as the phone writes it.
import type { PackSeance } from "@velmor/core/packs";
import { classeDeTest, etablissementDeTest, etudiantsDeTest } from "../donnees/baseDeTest";
import type { Depots } from "../../donnees/creerDepots";

// One course of IUT Nord with two chapters; Durand and Martin take part,
// Petit dropped out, Roux belongs to the class but is not enrolled.
export async function unCours(depots: Depots) {
  const classe = await classeDeTest(depots, await etablissementDeTest(depots, "IUT Nord"), "L2 Info");
  const [durand, martin, petit] = await etudiantsDeTest(depots, classe, ["Durand", "Martin", "Petit"]);
  const coursId = await depots.cours.creer({
    classeId: classe,
    matiere: "Réseaux",
    semestre: "S1 2025-26",
    volumeHorairePrevu: 24,
    parametres: {},
    chapitres: [
      { titre: "Couches", heuresPrevues: 4 },
      { titre: "Routage", heuresPrevues: 6 },
    ],
    inscrireTous: true,
  });
  const [roux] = await etudiantsDeTest(depots, classe, ["Roux"]);
  await depots.cours.desinscrire(coursId, roux!);
  await depots.etudiants.changerStatut(petit!, "abandon");
  return { coursId, durand: durand!, martin: martin! };
}

// A session of the given course, the first student present, the others absent.
export function packSeance(coursId: number, etudiants: readonly number[]): PackSeance {
  return {
    type: "velmor.seance",
    version: 1,
    packId: "3f2a9c1e-0b7d-4e55-9a1c-2d3e4f5a6b7c",
    coursId,
    matiere: "Réseaux",
    date: "2025-10-06",
    heureDebut: "08:00",
    heureFin: "10:00",
    chapitreId: null,
    methode: "TD",
    contenu: "Routage statique",
    travailDonne: "",
    presences: etudiants.map((etudiantId, i) => ({ etudiantId, statut: i === 0 ? "present" : "absent" })),
    evenements: [{ etudiantId: etudiants[0], valeur: 0.5, motif: "Participation" }],
  };
}
