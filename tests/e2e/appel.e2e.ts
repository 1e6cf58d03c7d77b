// The road of a roll call in the real program: from the home screen's next
// session to the stored attendance marks.
import { expect, it } from "vitest";
import { cliquer, lire, ouvrirAvecUnCours, titre } from "./donneesDeTest";
import { attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

it("takes a roll call from the home screen and stores it", async () => {
  const programme = await programmes.lancer();
  const db = await ouvrirAvecUnCours(programme);

  await attendre(() => cliquer(programme, "Faire l'appel"), "the next session on the home screen");
  // A tile cycles present, absent, late, excused.
  await attendre(() => cliquer(programme, "Ben Bello, Présent"), "the roll call's tiles");
  await attendre(() => cliquer(programme, "Ben Bello, Absent"), "Ben marked absent");
  await attendre(() => cliquer(programme, "Cléo Chu, Présent"), "Cléo's tile");
  await attendre(() => cliquer(programme, "Valider et ouvrir la fiche de séance"), "the validation");
  await attendre(async () => (await titre(programme))?.startsWith("Séance") ?? false, "the session sheet");

  expect(await lire(programme, db, "SELECT etudiant_id, statut FROM presence ORDER BY etudiant_id")).toEqual([
    { etudiant_id: 1, statut: "present" },
    { etudiant_id: 2, statut: "retard" },
    { etudiant_id: 3, statut: "absent" },
  ]);
  expect(await lire(programme, db, "SELECT statut FROM seance")).toEqual([{ statut: "brouillon" }]);
});
