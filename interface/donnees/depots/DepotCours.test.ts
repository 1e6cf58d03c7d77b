import { remplacerHorloge } from "@velmor/core/horloge";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import type { BaseDonnees } from "../BaseDonnees";
import {
  baseMigree,
  classeDeTest,
  compter,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../../test/donnees/baseDeTest";

const pilote = utiliserPilote();
// Late evening west of UTC: the UTC day is already the next one.
const aujourdhui = "2031-05-04";

beforeAll(() => remplacerHorloge(() => new Date("2031-05-04T23:30:00Z")));
afterAll(() => remplacerHorloge(null));

async function classeAvecEtudiants(noms: string[]) {
  const ouverte = await baseMigree(pilote);
  const etab = await etablissementDeTest(ouverte.depots);
  const classe = await classeDeTest(ouverte.depots, etab);
  const ids = await etudiantsDeTest(ouverte.depots, classe, noms);
  return { ...ouverte, etab, classe, ids };
}

const inscriptions = async (base: BaseDonnees, cours: number) =>
  base.select<{ etudiant_id: number; date_inscription: string }>(
    "SELECT etudiant_id, date_inscription FROM inscription WHERE cours_id = ? ORDER BY etudiant_id",
    [cours],
  );

describe("`lister` and `obtenir`", () => {
  it("lists unarchived courses by establishment, then subject, in binary order", async () => {
    const { depots } = await baseMigree(pilote);
    const nord = await classeDeTest(depots, await etablissementDeTest(depots, "Nord"));
    const ecole = await classeDeTest(depots, await etablissementDeTest(depots, "École"), "E1");
    const archive = await coursDeTest(depots, nord, "Algèbre");
    await coursDeTest(depots, nord, "réseaux");
    await coursDeTest(depots, nord, "Systèmes");
    await coursDeTest(depots, ecole, "Anglais");
    await depots.cours.archiver(archive);
    const liste = await depots.cours.lister();
    expect(liste.map((r) => [r.etablissementNom, r.cours.matiere])).toEqual([
      ["Nord", "Systèmes"],
      ["Nord", "réseaux"],
      ["École", "Anglais"],
    ]);
    const archivé = await depots.cours.obtenir(archive);
    expect(archivé?.cours.archive).toBe(true);
    expect(archivé?.classeLibelle).toBe("L2 Info");
    expect(await depots.cours.obtenir(999)).toBeNull();
  });

  it("`nbInscrits` counts drop-outs and students of other classes", async () => {
    const { depots, etab, classe, ids } = await classeAvecEtudiants(["A", "B"]);
    const cours = await coursDeTest(depots, classe, "Réseaux", { inscrireTous: true });
    const autre = await classeDeTest(depots, etab, "Autre");
    const [externe = 0] = await etudiantsDeTest(depots, autre, ["X"]);
    await depots.cours.inscrire(cours, externe);
    await depots.etudiants.changerStatut(ids[0] ?? 0, "abandon");
    const resume = await depots.cours.obtenir(cours);
    expect(resume).toMatchObject({ etablissementId: etab, etablissementNom: "IUT Nord", nbInscrits: 3 });
    expect(resume?.cours.id).toBe(cours);
  });
});

describe("creer", () => {
  it("stores the plan in order and enrols the active students on the day's UTC date", async () => {
    const { depots, classe, ids, base } = await classeAvecEtudiants(["A", "B", "C"]);
    await depots.etudiants.changerStatut(ids[2] ?? 0, "abandon");
    const cours = await depots.cours.creer({
      classeId: classe,
      matiere: "Réseaux",
      semestre: "S1 2025-26",
      volumeHorairePrevu: 30,
      parametres: { bareme: 10 },
      chapitres: [
        { titre: "A", heuresPrevues: 4 },
        { titre: "B", heuresPrevues: 2.5 },
      ],
      inscrireTous: true,
    });
    expect((await depots.chapitres.listerParCours(cours)).map((c) => [c.titre, c.heuresPrevues, c.ordre])).toEqual([
      ["A", 4, 1],
      ["B", 2.5, 2],
    ]);
    expect(await inscriptions(base, cours)).toEqual([
      { etudiant_id: ids[0], date_inscription: aujourdhui },
      { etudiant_id: ids[1], date_inscription: aujourdhui },
    ]);
    expect((await depots.cours.obtenir(cours))?.cours).toEqual({
      id: cours,
      classeId: classe,
      matiere: "Réseaux",
      semestre: "S1 2025-26",
      volumeHorairePrevu: 30,
      parametresJson: '{"bareme":10}',
      archive: false,
    });
  });

  it("stores {} for empty parameters and enrols no one without `inscrireTous`", async () => {
    const { depots, classe, base } = await classeAvecEtudiants(["A"]);
    const cours = await coursDeTest(depots, classe);
    expect((await depots.cours.obtenir(cours))?.cours.parametresJson).toBe("{}");
    expect(await inscriptions(base, cours)).toEqual([]);
  });

  it("`mettreAJourParametres` writes the compact JSON of the given object", async () => {
    const { depots, classe } = await classeAvecEtudiants([]);
    const cours = await coursDeTest(depots, classe);
    await depots.cours.mettreAJourParametres(cours, { presenceMax: 4, justifieNeutralise: true, bareme: 20 });
    expect((await depots.cours.obtenir(cours))?.cours.parametresJson).toBe(
      '{"presenceMax":4,"justifieNeutralise":true,"bareme":20}',
    );
  });
});

describe("dupliquer", () => {
  it("copies plan and parameters for the next semester, enrols only the class's active students", async () => {
    const { depots, etab, classe, ids, base } = await classeAvecEtudiants(["A", "B"]);
    const source = await depots.cours.creer({
      classeId: classe,
      matiere: "Réseaux",
      semestre: "S1 2025-26",
      volumeHorairePrevu: 24,
      parametres: { seuilRisque: 8 },
      chapitres: [
        { titre: "Un", heuresPrevues: 3 },
        { titre: "Deux", heuresPrevues: 5 },
      ],
      inscrireTous: true,
    });
    const autre = await classeDeTest(depots, etab, "Autre");
    const [externe = 0] = await etudiantsDeTest(depots, autre, ["X"]);
    await depots.cours.inscrire(source, externe);
    const [nouveau = 0] = await etudiantsDeTest(depots, classe, ["C"]);
    await depots.etudiants.changerStatut(ids[0] ?? 0, "abandon");
    await seanceDeTest(depots, source);
    await depots.evaluations.creer(source, { libelle: "DS", type: "DS", coefficient: 1, bareme: 20 });

    const copie = await depots.cours.dupliquer(source);

    const lu = await depots.cours.obtenir(copie);
    expect(lu?.cours).toMatchObject({
      semestre: "S2 2025-26",
      parametresJson: '{"seuilRisque":8}',
      volumeHorairePrevu: 24,
    });
    expect((await depots.chapitres.listerParCours(copie)).map((c) => [c.titre, c.ordre])).toEqual([
      ["Un", 1],
      ["Deux", 2],
    ]);
    expect((await inscriptions(base, copie)).map((i) => i.etudiant_id)).toEqual([ids[1], nouveau]);
    expect(await depots.seances.listerParCours(copie)).toEqual([]);
    expect(await depots.evaluations.listerParCours(copie)).toEqual([]);
  });

  it("refuses an unknown course, writing nothing", async () => {
    const { depots, base } = await baseMigree(pilote);
    await expect(depots.cours.dupliquer(3)).rejects.toThrow("Cours introuvable.");
    expect(await compter(base, "cours")).toBe(0);
  });
});

describe("supprimer", () => {
  it("removes sessions, attendance, bonuses, evaluations, marks, enrolments and plan, then the course", async () => {
    const { depots, classe, ids, base } = await classeAvecEtudiants(["A", "B"]);
    const cours = await depots.cours.creer({
      classeId: classe,
      matiere: "Réseaux",
      semestre: "",
      volumeHorairePrevu: 0,
      parametres: {},
      chapitres: [{ titre: "Un", heuresPrevues: 1 }],
      inscrireTous: true,
    });
    const [chapitre] = await depots.chapitres.listerParCours(cours);
    const seance = await seanceDeTest(depots, cours, { chapitreId: chapitre?.id ?? null });
    await depots.presences.enregistrerAppel(seance, [{ etudiantId: ids[0] ?? 0, statut: "retard" }]);
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: ids[0] ?? 0,
      seanceId: seance,
      valeur: -0.5,
      motif: "Retard",
      date: "2025-10-06",
    });
    const evaluation = await depots.evaluations.creer(cours, { libelle: "DS", type: "DS", coefficient: 2, bareme: 20 });
    await depots.notes.enregistrer(evaluation, ids[1] ?? 0, 11);
    const garde = await coursDeTest(depots, classe, "Gardé", { inscrireTous: true });

    await depots.cours.supprimer(cours);

    const tables = [
      "presence",
      "evenement",
      "seance",
      "note",
      "evaluation",
      "inscription",
      "chapitre",
      "cours",
      "etudiant",
      "classe",
    ];
    expect(await Promise.all(tables.map((t) => compter(base, t)))).toEqual([0, 0, 0, 0, 0, 2, 0, 1, 2, 1]);
    expect((await depots.cours.obtenir(garde))?.nbInscrits).toBe(2);
  });
});

describe("enrolments", () => {
  it("`listerInscriptions` gives the whole class, then the students enrolled from elsewhere", async () => {
    const { depots, etab, classe, ids } = await classeAvecEtudiants(["Un", "Deux", "Trois"]);
    const cours = await coursDeTest(depots, classe);
    await depots.cours.remplacerInscriptions(cours, [ids[0] ?? 0, ids[2] ?? 0]);
    await depots.etudiants.changerStatut(ids[1] ?? 0, "abandon");
    const autre = await classeDeTest(depots, etab, "M1");
    const [externe = 0, nonInscrit = 0] = await etudiantsDeTest(depots, autre, ["X", "Y"]);
    await depots.cours.inscrire(cours, externe);

    const lignes = await depots.cours.listerInscriptions(cours);

    expect(
      lignes.map((l) => [l.etudiant.numero, l.etudiant.nom, l.etudiant.statut, l.inscrit, l.externe, l.classeLibelle]),
    ).toEqual([
      ["01", "Un", "actif", true, false, "L2 Info"],
      ["02", "Deux", "abandon", false, false, "L2 Info"],
      ["03", "Trois", "actif", true, false, "L2 Info"],
      ["01", "X", "actif", true, true, "M1"],
    ]);
    expect(lignes.some((l) => l.etudiant.id === nonInscrit)).toBe(false);
    expect(await depots.cours.listerInscriptions(999)).toEqual([]);
  });

  it("`remplacerInscriptions` removes, adds on today's date and keeps the existing dates", async () => {
    const { depots, classe, ids, base } = await classeAvecEtudiants(["a", "b", "c"]);
    const [a = 0, b = 0, c = 0] = ids;
    const cours = await coursDeTest(depots, classe);
    await depots.cours.remplacerInscriptions(cours, [b, c]);
    await base.execute("UPDATE inscription SET date_inscription = '2025-09-01'");

    await depots.cours.remplacerInscriptions(cours, [a, b]);

    expect(await inscriptions(base, cours)).toEqual([
      { etudiant_id: a, date_inscription: aujourdhui },
      { etudiant_id: b, date_inscription: "2025-09-01" },
    ]);
    await depots.cours.remplacerInscriptions(cours, []);
    expect(await inscriptions(base, cours)).toEqual([]);
  });

  it("unenrolling then enrolling again keeps attendance, marks and bonuses; only the date changes", async () => {
    const { depots, classe, ids, base } = await classeAvecEtudiants(["a"]);
    const [a = 0] = ids;
    const cours = await coursDeTest(depots, classe);
    await depots.cours.inscrire(cours, a);
    await base.execute("UPDATE inscription SET date_inscription = '2025-09-01'");
    await depots.cours.inscrire(cours, a);
    expect(await inscriptions(base, cours)).toEqual([{ etudiant_id: a, date_inscription: "2025-09-01" }]);
    const seance = await seanceDeTest(depots, cours);
    await depots.presences.enregistrerAppel(seance, [{ etudiantId: a, statut: "absent" }]);
    const evaluation = await depots.evaluations.creer(cours, { libelle: "DS", type: "DS", coefficient: 1, bareme: 20 });
    await depots.notes.enregistrer(evaluation, a, 9);
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: a,
      seanceId: null,
      valeur: 1,
      motif: "",
      date: "2025-10-01",
    });

    await depots.cours.desinscrire(cours, a);
    expect(await inscriptions(base, cours)).toEqual([]);
    await depots.cours.inscrire(cours, a);

    expect(await inscriptions(base, cours)).toEqual([{ etudiant_id: a, date_inscription: aujourdhui }]);
    expect(await Promise.all(["presence", "note", "evenement"].map((t) => compter(base, t)))).toEqual([1, 1, 1]);
  });
});
