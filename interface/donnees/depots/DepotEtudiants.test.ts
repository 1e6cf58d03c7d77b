import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import {
  baseMigree,
  classeDeTest,
  compter,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../../test/donnees/baseDeTest";
import type { Depots } from "../creerDepots";
import { cleNumeroMaximum } from "./DepotEtudiants";

const pilote = utiliserPilote();

async function classeNeuve() {
  const ouverte = await baseMigree(pilote);
  const classe = await classeDeTest(ouverte.depots, await etablissementDeTest(ouverte.depots));
  return { ...ouverte, classe };
}

const noms = (n: number) => Array.from({ length: n }, (_, i) => `E${i + 1}`);
const numeros = async (depots: Depots, classe: number) =>
  (await depots.etudiants.listerParClasse(classe)).map((e) => e.numero);

describe("numbering", () => {
  it.each<[string, number, (d: Depots, c: number, ids: number[]) => Promise<void>, number, string[]]>([
    ["the first of an empty class", 0, async () => {}, 1, ["01"]],
    ["the hundredth after 01 to 99", 99, async () => {}, 1, ["100"]],
    ["after deleting 05 among 01 to 12", 12, async (d, _, ids) => d.etudiants.supprimer(ids[4] ?? 0), 1, ["13"]],
    [
      "counting a drop-out at the highest number",
      2,
      async (d, _, ids) => d.etudiants.changerStatut(ids[1] ?? 0, "abandon"),
      1,
      ["03"],
    ],
    ["three at once after 07", 7, async () => {}, 3, ["08", "09", "10"]],
    [
      "after deleting the highest, 31 among 01 to 31",
      31,
      async (d, _, ids) => d.etudiants.supprimer(ids[30] ?? 0),
      1,
      ["32"],
    ],
    [
      "after deleting the three highest, which are adjacent",
      5,
      async (d, _, ids) => {
        for (const id of ids.slice(2)) await d.etudiants.supprimer(id);
      },
      2,
      ["06", "07"],
    ],
    [
      "after deleting every student",
      3,
      async (d, _, ids) => {
        for (const id of ids) await d.etudiants.supprimer(id);
      },
      1,
      ["04"],
    ],
  ])("%s", async (_, avant, entre, ajoutes, attendus) => {
    const { depots, classe } = await classeNeuve();
    const ids = await etudiantsDeTest(depots, classe, noms(avant));
    await entre(depots, classe, ids);
    const nouveaux = await etudiantsDeTest(depots, classe, ["Neuf", "Dix", "Onze"].slice(0, ajoutes));
    const lus = await depots.etudiants.listerParClasse(classe);
    expect(nouveaux.map((id) => lus.find((e) => e.id === id)?.numero)).toEqual(attendus);
  });

  it("keeps the highest number given per class in the settings; a file without it starts from the numbers present", async () => {
    const { depots, classe, base } = await classeNeuve();
    const autre = await classeDeTest(depots, await etablissementDeTest(depots), "L3 Info");
    const ids = await etudiantsDeTest(depots, classe, noms(4));
    await etudiantsDeTest(depots, autre, noms(2));
    expect(await depots.reglages.obtenir(cleNumeroMaximum(classe))).toBe("4");
    expect(await depots.reglages.obtenir(cleNumeroMaximum(autre))).toBe("2");
    await depots.etudiants.supprimer(ids[3] ?? 0);
    expect(await depots.etudiants.prochainNumero(classe)).toBe(5);
    expect(await depots.etudiants.prochainNumero(autre)).toBe(3);
    // A file written before the mark existed: the highest present number.
    await base.execute("DELETE FROM reglage");
    expect(await depots.etudiants.prochainNumero(classe)).toBe(4);
    // Numbers typed higher than the mark (an older copy restored) still count.
    await depots.reglages.definir(cleNumeroMaximum(classe), "2");
    expect(await depots.etudiants.prochainNumero(classe)).toBe(4);
  });

  it("stores the number as text and sorts 99 before 100", async () => {
    const { depots, classe, base } = await classeNeuve();
    await etudiantsDeTest(depots, classe, noms(100));
    const liste = await numeros(depots, classe);
    expect(liste.slice(97)).toEqual(["98", "99", "100"]);
    expect(await base.select("SELECT DISTINCT typeof(numero) AS t FROM etudiant")).toEqual([{ t: "text" }]);
  });
});

describe("creerPlusieurs", () => {
  it("gives consecutive ids and enrols only in the class's unarchived courses", async () => {
    const { depots, classe, base } = await classeNeuve();
    await etudiantsDeTest(depots, classe, noms(7));
    const actif = await coursDeTest(depots, classe, "Actif");
    const archive = await coursDeTest(depots, classe, "Archivé");
    await depots.cours.archiver(archive);
    const autreClasse = await classeDeTest(depots, 1, "Autre");
    const ailleurs = await coursDeTest(depots, autreClasse, "Ailleurs");

    const ids = await etudiantsDeTest(depots, classe, ["A", "B", "C"]);

    expect(ids).toEqual([8, 9, 10]);
    const lignes = await base.select<{ cours_id: number; etudiant_id: number }>(
      "SELECT cours_id, etudiant_id FROM inscription ORDER BY cours_id, etudiant_id",
    );
    expect(lignes).toEqual(ids.map((id) => ({ cours_id: actif, etudiant_id: id })));
    expect(lignes.some((l) => l.cours_id === ailleurs)).toBe(false);
  });

  it("`creer` for a single student gives its id, an empty list writes nothing", async () => {
    const { depots, classe, base } = await classeNeuve();
    expect(await depots.etudiants.creerPlusieurs(classe, [])).toEqual([]);
    const id = await depots.etudiants.creer(classe, { nom: "Solo", prenom: "", matricule: "", email: "" });
    expect((await depots.etudiants.listerParClasse(classe)).map((e) => [e.id, e.numero, e.statut])).toEqual([
      [id, "01", "actif"],
    ]);
    expect(await compter(base, "etudiant")).toBe(1);
  });

  it("an existing enrolment keeps its date", async () => {
    const { depots, classe, base } = await classeNeuve();
    const cours = await coursDeTest(depots, classe);
    const [id = 0] = await etudiantsDeTest(depots, classe, ["A"]);
    await base.execute("UPDATE inscription SET date_inscription = '2020-01-01'");
    await depots.etudiants.inscrireAuxCours([id], classe);
    expect(await base.select("SELECT cours_id, date_inscription FROM inscription")).toEqual([
      { cours_id: cours, date_inscription: "2020-01-01" },
    ]);
  });
});

describe("updates and deletion", () => {
  it("`mettreAJour` changes the four texts, neither the number nor the status", async () => {
    const { depots, classe } = await classeNeuve();
    const [id = 0] = await etudiantsDeTest(depots, classe, ["A"]);
    await depots.etudiants.changerStatut(id, "abandon");
    await depots.etudiants.mettreAJour(id, { nom: "Bé", prenom: "Cé", matricule: "007", email: "b@c.fr" });
    const [lu] = await depots.etudiants.listerParClasse(classe);
    expect(lu).toEqual({
      id,
      classeId: classe,
      numero: "01",
      nom: "Bé",
      prenom: "Cé",
      matricule: "007",
      email: "b@c.fr",
      statut: "abandon",
    });
  });

  it("`supprimer` removes enrolments, attendance, marks and bonuses, then the student", async () => {
    const { depots, classe, base } = await classeNeuve();
    const cours = await coursDeTest(depots, classe);
    const [id = 0, autre = 0] = await etudiantsDeTest(depots, classe, ["Parti", "Reste"]);
    const seance = await seanceDeTest(depots, cours);
    await depots.presences.enregistrerAppel(seance, [
      { etudiantId: id, statut: "present" },
      { etudiantId: autre, statut: "absent" },
    ]);
    const evaluation = await depots.evaluations.creer(cours, { libelle: "DS", type: "DS", coefficient: 1, bareme: 20 });
    await depots.notes.enregistrer(evaluation, id, 15);
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: id,
      seanceId: seance,
      valeur: 0.5,
      motif: "",
      date: "2025-10-06",
    });

    await depots.etudiants.supprimer(id);

    const restes = await Promise.all(
      ["inscription", "presence", "note", "evenement", "etudiant"].map((t) => compter(base, t)),
    );
    expect(restes).toEqual([1, 1, 0, 0, 1]);
  });
});

describe("a class of many thousands", () => {
  it("is read whole, in number order, across the slices its reading takes, and so are a course's enrolled", async () => {
    const { base, depots, classe } = await classeNeuve();
    // Numbers out of order, two alike, and one that is no number.
    await base.execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12001) " +
        "INSERT INTO etudiant (classe_id, numero, nom, prenom) SELECT ?, printf('%05d', 12002 - i), 'N' || i, 'P' FROM n",
      [classe],
    );
    await base.execute(
      "INSERT INTO etudiant (classe_id, numero, nom, prenom) VALUES (?, '05000', 'Bis', 'P'), (?, 'x', 'Sans', 'P')",
      [classe, classe],
    );
    const lus = await depots.etudiants.listerParClasse(classe);
    expect(lus).toHaveLength(12003);
    expect(lus.slice(0, 2).map((e) => e.nom)).toEqual(["Sans", "N12001"]);
    expect(lus.filter((e) => e.numero === "05000").map((e) => e.nom)).toEqual(["N7002", "Bis"]);
    expect(lus.at(-1)!.numero).toBe("12001");
    expect(new Set(lus.map((e) => e.id)).size).toBe(12003);

    const cours = await coursDeTest(depots, classe);
    const inscrits = await depots.cours.listerInscriptions(cours);
    expect(inscrits.map((l) => l.etudiant.id)).toEqual(lus.map((e) => e.id));
  });
});
