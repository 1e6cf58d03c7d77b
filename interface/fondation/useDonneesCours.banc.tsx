// A heavy course (200 students, 60 held sessions with their roll calls, 15
// evaluations with every mark, two bonus or malus per session) on a heavy
// teacher's file: median times of one load and of the hook's reload with
// its results. Nothing is asserted.

import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { it } from "vitest";
import { assemblerDonneesCours } from "@velmor/core/assemblerDonneesCours";
import { calculerResultats } from "@velmor/core/calculerResultats";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { BaseDonnees } from "../donnees/BaseDonnees";
import { genererEnseignantCharge } from "../donnees/banc/genererEnseignantCharge";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import type { Depots } from "../donnees/creerDepots";
import { groupes } from "../donnees/marqueurs";
import { utiliserPilote } from "../test/pilote";
import { chargerDonneesCours, useDonneesCours } from "./useDonneesCours";

const pilote = utiliserPilote();
const tours = 21;
const statuts: StatutPresence[] = ["present", "present", "present", "present", "absent", "retard", "justifie"];

async function coursLourd(base: BaseDonnees, depots: Depots): Promise<number> {
  const etab = await depots.etablissements.creer({
    nom: "Lycée Lourd",
    type: "Lycée",
    ville: "Lyon",
    enteteExport: "",
    mention: "",
    contact: "",
  });
  const classe = await depots.classes.creer({
    etablissementId: etab,
    libelle: "Amphi",
    niveau: "L1",
    anneeScolaire: "2025-2026",
    effectifAttendu: 200,
  });
  const etudiants = await depots.etudiants.creerPlusieurs(
    classe,
    Array.from({ length: 200 }, (_, i) => ({ nom: `Nom${i}`, prenom: `P${i}`, matricule: `M${i}`, email: "" })),
  );
  const cours = await depots.cours.creer({
    classeId: classe,
    matiere: "Analyse",
    semestre: "S1 2025-26",
    volumeHorairePrevu: 120,
    parametres: {},
    chapitres: Array.from({ length: 8 }, (_, i) => ({ titre: `Chapitre ${i + 1}`, heuresPrevues: 15 })),
    inscrireTous: true,
  });
  for (let s = 0; s < 60; s++) {
    const date = new Date(Date.UTC(2025, 8, 1 + s)).toISOString().slice(0, 10);
    const id = await seanceDeTest(depots, cours, { date, contenu: `Séance ${s + 1}` }, "complete");
    await depots.presences.enregistrerAppel(
      id,
      etudiants.map((etudiantId, i) => ({ etudiantId, statut: statuts[(i + s) % statuts.length] ?? "present" })),
    );
    for (const k of [0, 1]) {
      await depots.evenements.creer({
        coursId: cours,
        etudiantId: etudiants[(s * 7 + k * 13) % 200] ?? 0,
        seanceId: id,
        valeur: k ? -0.25 : 0.5,
        motif: "",
        date,
      });
    }
  }
  for (let e = 0; e < 15; e++) {
    const evaluation = await depots.evaluations.creer(cours, {
      libelle: `É${e + 1}`,
      type: "DS",
      coefficient: 1 + (e % 3),
      bareme: 20,
    });
    await base.execute(
      "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES " + groupes(etudiants.length, 3),
      etudiants.flatMap((etudiantId, i) => [evaluation, etudiantId, (i * 7 + e) % 21]),
    );
  }
  return cours;
}

async function mediane(action: () => Promise<unknown>): Promise<number> {
  for (let i = 0; i < 3; i++) await action();
  const durees: number[] = [];
  for (let tour = 0; tour < tours; tour++) {
    const debut = performance.now();
    await action();
    durees.push(performance.now() - debut);
  }
  durees.sort((a, b) => a - b);
  return durees[Math.floor(durees.length / 2)] ?? 0;
}

it("loading a heavy course", async () => {
  const { base, depots } = await baseMigree(pilote);
  const debut = performance.now();
  await genererEnseignantCharge(base, depots);
  const cours = await coursLourd(base, depots);
  console.log(`génération : ${((performance.now() - debut) / 1000).toFixed(1)} s`);

  const donnees = (await chargerDonneesCours(depots, cours))!;
  console.log(
    `cours : ${donnees.etudiants.length} étudiants, ${donnees.seancesTenues.length} séances, ` +
      `${donnees.evaluations.length} évaluations, ${donnees.presences.length} présences, ` +
      `${donnees.evenements.length} événements`,
  );

  const listes = () =>
    Promise.all([
      depots.cours.listerInscriptions(cours),
      depots.seances.listerParCours(cours),
      depots.chapitres.listerParCours(cours),
      depots.presences.listerParCours(cours),
      depots.evaluations.listerParCours(cours),
      depots.notes.listerParCours(cours),
      depots.evenements.listerParCours(cours),
    ]);
  const [inscriptions, seances, chapitres, presences, evaluations, notes, evenements] = await listes();
  const lues = { resume: donnees.resume, inscriptions, seances, chapitres, presences, evaluations, notes, evenements };

  const enveloppe = ({ children }: { children?: ReactNode }) => (
    <FournisseurDepots depots={depots}>{children}</FournisseurDepots>
  );
  const { result } = renderHook(() => useDonneesCours(cours), { wrapper: enveloppe });
  const mesures: [string, () => Promise<unknown>][] = [
    ["cours.obtenir", () => depots.cours.obtenir(cours)],
    ["sept listes ensemble", listes],
    ["assemblerDonneesCours", async () => assemblerDonneesCours(lues)],
    ["calculerResultats", async () => calculerResultats(donnees)],
    ["chargerDonneesCours + résultats", async () => calculerResultats((await chargerDonneesCours(depots, cours))!)],
    [
      "useDonneesCours : recharger, rendu et résultats",
      async () => {
        await act(() => result.current.recharger());
        if (result.current.resultats.size !== 200) throw new Error("résultats incomplets");
      },
    ],
  ];
  const lignes: string[] = [];
  for (const [nom, mesurer] of mesures) {
    lignes.push(`${nom.padEnd(48)} ${(await mediane(mesurer)).toFixed(2).padStart(8)} ms`);
  }
  console.log(`médianes sur ${tours} tours (cible : moins de 100 ms)\n${lignes.join("\n")}`);
});
