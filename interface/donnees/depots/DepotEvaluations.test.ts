import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import {
  baseMigree,
  classeDeTest,
  compter,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
} from "../../test/donnees/baseDeTest";

const pilote = utiliserPilote();

async function coursAvecEtudiants() {
  const ouverte = await baseMigree(pilote);
  const classe = await classeDeTest(ouverte.depots, await etablissementDeTest(ouverte.depots));
  const ids = await etudiantsDeTest(ouverte.depots, classe, ["A", "B"]);
  const cours = await coursDeTest(ouverte.depots, classe);
  return { ...ouverte, classe, ids, cours };
}

describe("DepotEvaluations", () => {
  it("lists in creation order and updates the four fields", async () => {
    const { depots, cours, classe } = await coursAvecEtudiants();
    const autre = await coursDeTest(depots, classe, "Autre");
    const premier = await depots.evaluations.creer(cours, { libelle: "TP", type: "TP", coefficient: 0.5, bareme: 10 });
    await depots.evaluations.creer(autre, { libelle: "Hors cours", type: "DS", coefficient: 1, bareme: 20 });
    const second = await depots.evaluations.creer(cours, { libelle: "Écrit", type: "DS", coefficient: 2, bareme: 20 });
    await depots.evaluations.mettreAJour(premier, { libelle: "TP noté", type: "Oral", coefficient: 1.5, bareme: 40 });
    expect(await depots.evaluations.listerParCours(cours)).toEqual([
      { id: premier, coursId: cours, libelle: "TP noté", type: "Oral", coefficient: 1.5, bareme: 40 },
      { id: second, coursId: cours, libelle: "Écrit", type: "DS", coefficient: 2, bareme: 20 },
    ]);
  });

  it("`supprimer` removes the marks, then the evaluation", async () => {
    const { depots, base, cours, ids } = await coursAvecEtudiants();
    const evaluation = await depots.evaluations.creer(cours, { libelle: "DS", type: "DS", coefficient: 1, bareme: 20 });
    const gardee = await depots.evaluations.creer(cours, { libelle: "DS2", type: "DS", coefficient: 1, bareme: 20 });
    for (const id of ids) await depots.notes.enregistrer(evaluation, id, 10);
    await depots.notes.enregistrer(gardee, ids[0] ?? 0, 7);
    await depots.evaluations.supprimer(evaluation);
    expect(await depots.notes.listerParCours(cours)).toEqual([{ evaluationId: gardee, etudiantId: ids[0], valeur: 7 }]);
    expect(await compter(base, "evaluation")).toBe(1);
  });
});

describe("DepotNotes", () => {
  it("`enregistrer` replaces the mark, null removes it, null without a mark changes nothing", async () => {
    const { depots, base, cours, ids } = await coursAvecEtudiants();
    const [a = 0, b = 0] = ids;
    const evaluation = await depots.evaluations.creer(cours, { libelle: "DS", type: "DS", coefficient: 1, bareme: 20 });
    await depots.notes.enregistrer(evaluation, a, 12.5);
    await depots.notes.enregistrer(evaluation, a, 14);
    expect(await depots.notes.listerParCours(cours)).toEqual([{ evaluationId: evaluation, etudiantId: a, valeur: 14 }]);
    await depots.notes.enregistrer(evaluation, b, null);
    expect(await compter(base, "note")).toBe(1);
    await depots.notes.enregistrer(evaluation, a, null);
    expect(await depots.notes.listerParCours(cours)).toEqual([]);
  });

  it("`listerParCours` gives only the marks of the course's evaluations", async () => {
    const { depots, classe, cours, ids } = await coursAvecEtudiants();
    const autre = await coursDeTest(depots, classe, "Autre");
    const ici = await depots.evaluations.creer(cours, { libelle: "Ici", type: "DS", coefficient: 1, bareme: 20 });
    const ailleurs = await depots.evaluations.creer(autre, {
      libelle: "Ailleurs",
      type: "DS",
      coefficient: 1,
      bareme: 20,
    });
    await depots.notes.enregistrer(ici, ids[0] ?? 0, 0);
    await depots.notes.enregistrer(ailleurs, ids[0] ?? 0, 20);
    expect(await depots.notes.listerParCours(cours)).toEqual([{ evaluationId: ici, etudiantId: ids[0], valeur: 0 }]);
  });

  it("refuses a mark for an unknown evaluation", async () => {
    const { depots, ids } = await coursAvecEtudiants();
    await expect(depots.notes.enregistrer(77, ids[0] ?? 0, 10)).rejects.toBe(
      "error returned from database: (code: 787) FOREIGN KEY constraint failed",
    );
  });
});

describe("DepotEvenements", () => {
  it("lists from newest to oldest, the last created first on the same date", async () => {
    const { depots, classe, cours, ids } = await coursAvecEtudiants();
    const [a = 0, b = 0] = ids;
    const autre = await coursDeTest(depots, classe, "Autre");
    const base = { seanceId: null, motif: "" };
    const ancien = await depots.evenements.creer({
      ...base,
      coursId: cours,
      etudiantId: a,
      valeur: 0.25,
      date: "2025-10-01",
    });
    const matin = await depots.evenements.creer({
      ...base,
      coursId: cours,
      etudiantId: b,
      valeur: -0.5,
      motif: "Bavardage",
      date: "2025-10-08",
    });
    const soir = await depots.evenements.creer({
      ...base,
      coursId: cours,
      etudiantId: a,
      valeur: 1,
      date: "2025-10-08",
    });
    await depots.evenements.creer({ ...base, coursId: autre, etudiantId: a, valeur: 2, date: "2025-12-01" });
    const liste = await depots.evenements.listerParCours(cours);
    expect(liste.map((e) => e.id)).toEqual([soir, matin, ancien]);
    expect(liste[1]).toEqual({
      id: matin,
      coursId: cours,
      etudiantId: b,
      seanceId: null,
      valeur: -0.5,
      motif: "Bavardage",
      date: "2025-10-08",
    });
  });
});

describe("DepotReglages", () => {
  it("`obtenir` for a key never set gives null; `definir` twice keeps the second value", async () => {
    const { depots } = await baseMigree(pilote);
    expect(await depots.reglages.obtenir("sauvegarde.frequence")).toBeNull();
    await depots.reglages.definir("sauvegarde.frequence", "quotidienne");
    await depots.reglages.definir("sauvegarde.frequence", "jamais");
    expect(await depots.reglages.obtenir("sauvegarde.frequence")).toBe("jamais");
    expect(await depots.reglages.obtenir("autre")).toBeNull();
  });
});

describe("a lecture hall's marks", () => {
  it("are read whole, evaluation after evaluation and by student, across the slices their reading takes", async () => {
    const { depots, base, cours, classe, ids } = await coursAvecEtudiants();
    await base.execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12001) " +
        "INSERT INTO etudiant (classe_id, numero, nom, prenom) SELECT ?, printf('%05d', i + 2), 'N' || i, 'P' FROM n",
      [classe],
    );
    const evaluations = [];
    for (const libelle of ["DS", "TP"]) {
      evaluations.push(await depots.evaluations.creer(cours, { libelle, type: "DS", coefficient: 1, bareme: 20 }));
    }
    // The second evaluation's marks are written first, in the reverse of the students' order.
    for (const evaluation of [...evaluations].reverse()) {
      await base.execute(
        "INSERT INTO note (evaluation_id, etudiant_id, valeur) " +
          "SELECT ?, id, (id % 41) / 2.0 FROM etudiant WHERE classe_id = ? ORDER BY id DESC",
        [evaluation, classe],
      );
    }
    const tous = (await depots.etudiants.listerParClasse(classe)).map((e) => e.id).sort((a, b) => a - b);
    expect(tous.slice(0, 2)).toEqual(ids);
    expect(await depots.notes.listerParCours(cours)).toEqual(
      evaluations.flatMap((evaluationId) =>
        tous.map((etudiantId) => ({ evaluationId, etudiantId, valeur: (etudiantId % 41) / 2 })),
      ),
    );
  });
});
