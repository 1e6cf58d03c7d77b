import type { StatutSeance } from "@velmor/core/modeles";
import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import {
  BaseJournal,
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../../test/donnees/baseDeTest";
import { DepotPresences } from "./DepotPresences";
import type { LigneAppel } from "./DepotPresences";

const pilote = utiliserPilote();

async function appelPret(statut: StatutSeance = "prevue") {
  const ouverte = await baseMigree(pilote);
  const classe = await classeDeTest(ouverte.depots, await etablissementDeTest(ouverte.depots));
  const ids = await etudiantsDeTest(ouverte.depots, classe, ["A", "B", "C", "D"]);
  const cours = await coursDeTest(ouverte.depots, classe);
  const seance = await seanceDeTest(ouverte.depots, cours, {}, statut);
  return { ...ouverte, ids, cours, seance };
}

const lignes = (ids: number[], statuts: LigneAppel["statut"][]): LigneAppel[] =>
  statuts.map((statut, i) => ({ etudiantId: ids[i] ?? 0, statut }));

describe("enregistrerAppel", () => {
  it.each<[string, number, string[]]>([
    [
      "a roll call of two",
      2,
      [
        "INSERT OR REPLACE INTO presence (seance_id, etudiant_id, statut) " +
          "SELECT ?, value ->> 0, value ->> 1 FROM json_each(?)",
        "DELETE FROM presence WHERE seance_id = ? AND etudiant_id NOT IN (SELECT value ->> 0 FROM json_each(?))",
        "UPDATE seance SET statut = 'brouillon' WHERE id = ? AND statut = 'prevue'",
      ],
    ],
    [
      "an empty roll call",
      0,
      [
        "DELETE FROM presence WHERE seance_id = ?",
        "UPDATE seance SET statut = 'brouillon' WHERE id = ? AND statut = 'prevue'",
      ],
    ],
  ])("%s sends its statements in order", async (_, nombre, attendues) => {
    const { base, ids, seance } = await appelPret();
    const journal = new BaseJournal(base.db);
    await new DepotPresences(journal).enregistrerAppel(
      seance,
      lignes(ids, ["present", "absent"].slice(0, nombre) as LigneAppel["statut"][]),
    );
    expect(journal.journal).toEqual(attendues);
  });

  it.each<[StatutSeance, StatutSeance]>([
    ["prevue", "brouillon"],
    ["brouillon", "brouillon"],
    ["complete", "complete"],
  ])("a roll call of three over one of four removes the fourth; %s becomes %s", async (avant, apres) => {
    const { depots, ids, seance } = await appelPret(avant);
    await depots.presences.enregistrerAppel(seance, lignes(ids, ["present", "absent", "retard", "justifie"]));
    await depots.presences.enregistrerAppel(seance, lignes(ids, ["absent", "present", "present"]));
    expect(await depots.presences.parSeance(seance)).toEqual(
      new Map([
        [ids[0], "absent"],
        [ids[1], "present"],
        [ids[2], "present"],
      ]),
    );
    expect((await depots.seances.obtenir(seance))?.statut).toBe(apres);
  });

  it("an empty roll call removes all the session's attendance marks, not those of other sessions", async () => {
    const { depots, ids, cours, seance } = await appelPret();
    const autre = await seanceDeTest(depots, cours, { date: "2025-10-07" });
    await depots.presences.enregistrerAppel(seance, lignes(ids, ["present", "absent"]));
    await depots.presences.enregistrerAppel(autre, lignes(ids, ["retard"]));
    await depots.presences.enregistrerAppel(seance, []);
    expect(await depots.presences.parSeance(seance)).toEqual(new Map());
    expect(await depots.presences.parSeance(autre)).toEqual(new Map([[ids[0], "retard"]]));
    expect((await depots.seances.obtenir(seance))?.statut).toBe("brouillon");
  });

  it.each<[string, (ids: number[]) => LigneAppel[], string]>([
    [
      "an unknown student",
      () => [{ etudiantId: 9999, statut: "present" }],
      "(code: 787) FOREIGN KEY constraint failed",
    ],
    [
      "a status outside the list",
      (ids) => [{ etudiantId: ids[2] ?? 0, statut: "Present" as LigneAppel["statut"] }],
      "CHECK constraint failed",
    ],
  ])("%s: no row written, the previous roll call and the status kept", async (_, refusees, message) => {
    const { depots, base, ids, seance } = await appelPret();
    await base.execute("INSERT INTO presence (seance_id, etudiant_id, statut) VALUES (?, ?, 'present')", [
      seance,
      ids[0] ?? 0,
    ]);
    const appel: LigneAppel[] = [{ etudiantId: ids[1] ?? 0, statut: "absent" }, ...refusees(ids)];
    await expect(depots.presences.enregistrerAppel(seance, appel)).rejects.toMatch(message);
    expect(await depots.presences.parSeance(seance)).toEqual(new Map([[ids[0], "present"]]));
    expect((await depots.seances.obtenir(seance))?.statut).toBe("prevue");
  });
});

describe("listerParCours", () => {
  it("gives the course's attendance marks by session date, then time", async () => {
    const { depots, ids, cours, seance } = await appelPret();
    const tot = await seanceDeTest(depots, cours, { date: "2025-10-06", heureDebut: "07:00" });
    const veille = await seanceDeTest(depots, cours, { date: "2025-10-05", heureDebut: "18:00" });
    const ailleurs = await seanceDeTest(depots, await coursDeTest(depots, 1, "Autre"));
    await depots.presences.enregistrerAppel(seance, lignes(ids, ["present"]));
    await depots.presences.enregistrerAppel(tot, lignes(ids, ["absent"]));
    await depots.presences.enregistrerAppel(veille, lignes(ids, ["justifie"]));
    await depots.presences.enregistrerAppel(ailleurs, lignes(ids, ["retard"]));
    expect(await depots.presences.listerParCours(cours)).toEqual([
      { seanceId: veille, etudiantId: ids[0], statut: "justifie" },
      { seanceId: tot, etudiantId: ids[0], statut: "absent" },
      { seanceId: seance, etudiantId: ids[0], statut: "present" },
    ]);
  });
});

describe("a lecture hall's roll calls", () => {
  it("are read whole, session after session and by student, across the slices their reading takes", async () => {
    const { base, depots, ids, cours, seance } = await appelPret();
    const classe = (await depots.cours.obtenir(cours))!.cours.classeId;
    await base.execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12001) " +
        "INSERT INTO etudiant (classe_id, numero, nom, prenom) SELECT ?, printf('%05d', i + 4), 'N' || i, 'P' FROM n",
      [classe],
    );
    const veille = await seanceDeTest(depots, cours, { date: "2025-10-05" });
    // Written in the reverse of the students' order.
    for (const s of [seance, veille]) {
      await base.execute(
        "INSERT INTO presence (seance_id, etudiant_id, statut) " +
          "SELECT ?, id, CASE id % 3 WHEN 0 THEN 'absent' ELSE 'present' END FROM etudiant " +
          "WHERE classe_id = ? ORDER BY id DESC",
        [s, classe],
      );
    }
    const tous = (await depots.etudiants.listerParClasse(classe)).map((e) => e.id).sort((a, b) => a - b);
    expect(tous.slice(0, 4)).toEqual(ids);
    const attendues = (s: string) =>
      tous.map((etudiantId) => ({ seanceId: s, etudiantId, statut: etudiantId % 3 === 0 ? "absent" : "present" }));
    expect(await depots.presences.listerParCours(cours)).toEqual([...attendues(veille), ...attendues(seance)]);
    const parSeance = await depots.presences.parSeance(seance);
    expect([...parSeance]).toEqual(attendues(seance).map((p) => [p.etudiantId, p.statut]));
  });

  it("are written whole, past the number of values SQLite binds to one statement", async () => {
    const { base, depots, cours, seance } = await appelPret();
    const classe = (await depots.cours.obtenir(cours))!.cours.classeId;
    await base.execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12001) " +
        "INSERT INTO etudiant (classe_id, numero, nom, prenom) SELECT ?, printf('%05d', i + 4), 'N' || i, 'P' FROM n",
      [classe],
    );
    const tous = (await depots.etudiants.listerParClasse(classe)).map((e) => e.id);
    await depots.presences.enregistrerAppel(seance, lignes(tous, ["absent", "retard"]));
    const appel: LigneAppel[] = tous.map((etudiantId, i) => ({ etudiantId, statut: i % 2 ? "retard" : "present" }));
    await depots.presences.enregistrerAppel(seance, appel.slice(1));
    expect(await depots.presences.parSeance(seance)).toEqual(
      new Map(appel.slice(1).map((l) => [l.etudiantId, l.statut])),
    );
    expect((await depots.seances.obtenir(seance))?.statut).toBe("brouillon");
  });
});
