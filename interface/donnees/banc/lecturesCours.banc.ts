// Median time of what a course screen reads, and of one roll call of 40
// students, on a heavy teacher's file through the real host service.

import { it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import { baseMigree } from "../../test/donnees/baseDeTest";
import { genererEnseignantCharge } from "./genererEnseignantCharge";

const pilote = utiliserPilote();
const tours = 31;

async function mediane(action: (tour: number) => Promise<unknown>): Promise<number> {
  for (let i = 0; i < 3; i++) await action(i);
  const durees: number[] = [];
  for (let tour = 0; tour < tours; tour++) {
    const debut = performance.now();
    await action(tour);
    durees.push(performance.now() - debut);
  }
  durees.sort((a, b) => a - b);
  return durees[Math.floor(durees.length / 2)] ?? 0;
}

it("lectures d'un écran de cours et appel de 40 étudiants", async () => {
  const { base, depots } = await baseMigree(pilote);
  const debut = performance.now();
  const charge = await genererEnseignantCharge(base, depots);
  console.log(`génération : ${((performance.now() - debut) / 1000).toFixed(1)} s`);

  const cours = charge.cours[7] ?? 0;
  const seances = charge.seancesParCours.get(cours) ?? [];
  const etudiants = charge.etudiantsParCours.get(cours) ?? [];
  const mesures: [string, () => Promise<number>][] = [
    ["cours.lister", () => mediane(() => depots.cours.lister())],
    ["seances.listerParCours", () => mediane(() => depots.seances.listerParCours(cours))],
    ["presences.listerParCours", () => mediane(() => depots.presences.listerParCours(cours))],
    ["notes.listerParCours", () => mediane(() => depots.notes.listerParCours(cours))],
    ["evenements.listerParCours", () => mediane(() => depots.evenements.listerParCours(cours))],
    [
      "presences.enregistrerAppel (40)",
      () =>
        mediane((tour) =>
          depots.presences.enregistrerAppel(
            seances[tour % seances.length] ?? "",
            etudiants.map((etudiantId, i) => ({ etudiantId, statut: (i + tour) % 5 === 0 ? "absent" : "present" })),
          ),
        ),
    ],
  ];
  const lignes: string[] = [];
  for (const [nom, mesurer] of mesures) lignes.push(`${nom.padEnd(34)} ${(await mesurer()).toFixed(2).padStart(8)} ms`);
  console.log(`médianes sur ${tours} tours\n${lignes.join("\n")}`);
});
