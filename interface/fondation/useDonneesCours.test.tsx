// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../test/donnees/baseDeTest";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import type { Depots } from "../donnees/creerDepots";
import { utiliserPilote } from "../test/pilote";
import { useDonneesCours } from "./useDonneesCours";
import { reinitialiserEtatApplication, useEtatApplication } from "./useEtatApplication";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

function rendre(depots: Depots, coursId: number) {
  const enveloppe = ({ children }: { children?: ReactNode }) => (
    <FournisseurDepots depots={depots}>{children}</FournisseurDepots>
  );
  return renderHook(({ id }: { id: number }) => useDonneesCours(id), {
    wrapper: enveloppe,
    initialProps: { id: coursId },
  });
}

// A class of three (the third abandons), one student of another class
// enrolled, one of the class not enrolled; sessions out of creation order.
async function coursComplet() {
  const { base, depots } = await baseMigree(pilote);
  const etab = await etablissementDeTest(depots);
  const classe = await classeDeTest(depots, etab, "L2 Info");
  const [ana, ben, cyr, dan] = await etudiantsDeTest(depots, classe, ["Ana", "Ben", "Cyr", "Dan"]);
  const [eva] = await etudiantsDeTest(depots, await classeDeTest(depots, etab, "L3 Math"), ["Eva"]);
  const cours = await coursDeTest(depots, classe, "Réseaux");
  await depots.cours.remplacerInscriptions(cours, [eva!, cyr!, ben!, ana!]);
  await depots.etudiants.changerStatut(cyr!, "abandon");
  const tard = await seanceDeTest(
    depots,
    cours,
    { date: "2025-10-06", heureDebut: "14:00", heureFin: "16:00" },
    "complete",
  );
  const prevue = await seanceDeTest(depots, cours, { date: "2025-10-20" }, "prevue");
  const tot = await seanceDeTest(
    depots,
    cours,
    { date: "2025-10-06", heureDebut: "08:00", heureFin: "10:00" },
    "brouillon",
  );
  await depots.presences.enregistrerAppel(tard, [
    { etudiantId: ana!, statut: "retard" },
    { etudiantId: cyr!, statut: "absent" },
  ]);
  await depots.presences.enregistrerAppel(tot, [
    { etudiantId: ana!, statut: "present" },
    { etudiantId: cyr!, statut: "present" },
  ]);
  const evaluation = await depots.evaluations.creer(cours, { libelle: "DS1", type: "DS", coefficient: 2, bareme: 10 });
  await depots.notes.enregistrer(evaluation, ana!, 7.5);
  await depots.notes.enregistrer(evaluation, cyr!, 3);
  await depots.evenements.creer({
    coursId: cours,
    etudiantId: ana!,
    seanceId: null,
    valeur: 0.25,
    motif: "A",
    date: "2025-10-01",
  });
  await depots.evenements.creer({
    coursId: cours,
    etudiantId: ben!,
    seanceId: null,
    valeur: -0.5,
    motif: "B",
    date: "2025-10-09",
  });
  await depots.evenements.creer({
    coursId: cours,
    etudiantId: ana!,
    seanceId: null,
    valeur: 0.5,
    motif: "C",
    date: "2025-10-09",
  });
  return {
    base,
    depots,
    cours,
    ids: { ana: ana!, ben: ben!, cyr: cyr!, dan: dan!, eva: eva! },
    seances: { tot, tard, prevue },
    evaluation,
  };
}

describe("useDonneesCours", () => {
  it("loads the course, its participants, sessions and indexes, and the results", async () => {
    const { depots, cours, ids, seances, evaluation } = await coursComplet();
    const { result } = rendre(depots, cours);
    await waitFor(() => expect(result.current.donnees).not.toBeNull());
    const d = result.current.donnees!;
    expect(d.resume.cours.matiere).toBe("Réseaux");
    expect(d.resume.classeLibelle).toBe("L2 Info");
    expect(d.etudiants.map((e) => e.nom)).toEqual(["Ana", "Ben", "Eva"]);
    expect(d.seances.map((s) => s.id)).toEqual([seances.tot, seances.tard, seances.prevue]);
    expect(d.seancesTenues.map((s) => s.id)).toEqual([seances.tot, seances.tard]);
    expect(d.presences.map((p) => [p.seanceId, p.etudiantId])).toEqual([
      [seances.tot, ids.ana],
      [seances.tot, ids.cyr],
      [seances.tard, ids.ana],
      [seances.tard, ids.cyr],
    ]);
    expect(d.presencesParEtudiant.get(ids.ana)).toEqual(["present", "retard"]);
    expect(d.presencesParEtudiant.get(ids.cyr)).toEqual(["present", "absent"]);
    expect(d.presencesParSeance.get(seances.tard)?.get(ids.cyr)).toBe("absent");
    expect([...(d.notes.get(evaluation) ?? [])]).toEqual([
      [ids.ana, 7.5],
      [ids.cyr, 3],
    ]);
    expect(d.evenements.map((e) => e.motif)).toEqual(["C", "B", "A"]);
    expect([...result.current.resultats.keys()]).toEqual([ids.ana, ids.ben, ids.eva]);
    // 7.5/10 on a 20 scale, 1.5 of 2 sessions credited (5 × 0.75 = 3.75), +0.75 capped at 1.5.
    expect(result.current.resultats.get(ids.ana)).toMatchObject({
      moyenne: 15,
      pointsPresence: 3.75,
      bonusNet: 0.75,
      ccFinal: 19.5,
    });
  });

  it("gives null and no results for a course that does not exist", async () => {
    const { depots } = await baseMigree(pilote);
    const { result } = rendre(depots, 4242);
    await act(() => result.current.recharger());
    expect(result.current.donnees).toBeNull();
    expect(result.current.resultats.size).toBe(0);
  });

  it("loads an archived course and one whose sessions are all planned", async () => {
    const { depots } = await baseMigree(pilote);
    const cours = await coursDeTest(depots, await classeDeTest(depots, await etablissementDeTest(depots)));
    await seanceDeTest(depots, cours, {}, "prevue");
    await depots.cours.archiver(cours);
    const { result } = rendre(depots, cours);
    await waitFor(() => expect(result.current.donnees).not.toBeNull());
    expect(result.current.donnees!.resume.cours.archive).toBe(true);
    expect(result.current.donnees!.seances.length).toBe(1);
    expect(result.current.donnees!.seancesTenues).toEqual([]);
  });

  it("follows new parameters after recharger", async () => {
    const { depots, cours, ids } = await coursComplet();
    const { result } = rendre(depots, cours);
    await waitFor(() => expect(result.current.donnees).not.toBeNull());
    await depots.cours.mettreAJourParametres(cours, { presenceMax: 2, bareme: 10 });
    await act(() => result.current.recharger());
    expect(result.current.donnees!.params).toMatchObject({ presenceMax: 2, bareme: 10, retardCredit: 0.5 });
    expect(result.current.resultats.get(ids.ana)).toMatchObject({ moyenne: 7.5, pointsPresence: 1.5, ccFinal: 9.75 });
  });

  it("loads again when the store's list of courses is replaced", async () => {
    const { depots, cours, ids, evaluation } = await coursComplet();
    const { result } = rendre(depots, cours);
    await waitFor(() => expect(result.current.donnees).not.toBeNull());
    await depots.notes.enregistrer(evaluation, ids.ben, 9);
    await act(() => useEtatApplication.getState().rafraichir(depots));
    await waitFor(() => expect(result.current.donnees!.notes.get(evaluation)?.get(ids.ben)).toBe(9));
  });

  it("rejects with the host's message and keeps the data when a read fails", async () => {
    const { base, depots, cours } = await coursComplet();
    const { result } = rendre(depots, cours);
    await waitFor(() => expect(result.current.donnees).not.toBeNull());
    const avant = result.current.donnees;
    await base.fermer();
    let message = "";
    await act(() => result.current.recharger().catch((e: unknown) => void (message = String(e))));
    expect(message).toBe("attempted to acquire a connection on a closed pool");
    expect(result.current.donnees).toBe(avant);
  });

  it("keeps only the latest load started, and the old data meanwhile", async () => {
    const { depots, cours } = await coursComplet();
    const autre = await coursDeTest(
      depots,
      await classeDeTest(depots, await etablissementDeTest(depots, "Lycée"), "Terminale"),
      "Algo",
    );
    // Once armed, the first course's summary answers only when released.
    let retenir = false;
    let liberer = () => {};
    const retenue = new Promise<void>((r) => (liberer = r));
    const coursRetenu = Object.create(depots.cours) as Depots["cours"];
    coursRetenu.obtenir = async (id) => {
      const resume = await depots.cours.obtenir(id);
      if (retenir && id === cours) await retenue;
      return resume;
    };
    const { result, rerender } = rendre({ ...depots, cours: coursRetenu }, cours);
    await waitFor(() => expect(result.current.donnees?.resume.cours.matiere).toBe("Réseaux"));
    retenir = true;
    const lente = result.current.recharger();
    rerender({ id: autre });
    expect(result.current.donnees?.resume.cours.matiere).toBe("Réseaux");
    await waitFor(() => expect(result.current.donnees?.resume.cours.matiere).toBe("Algo"));
    liberer();
    await act(() => lente);
    expect(result.current.donnees?.resume.cours.matiere).toBe("Algo");
  });
});
