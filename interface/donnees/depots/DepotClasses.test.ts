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

describe("DepotClasses", () => {
  it("lists unarchived classes first, then by label", async () => {
    const { depots, base } = await baseMigree(pilote);
    const etab = await etablissementDeTest(depots);
    const ancienne = await classeDeTest(depots, etab, "A1");
    await classeDeTest(depots, etab, "b2");
    await classeDeTest(depots, etab, "B3");
    await base.execute("UPDATE classe SET archive = 1 WHERE id = ?", [ancienne]);
    const classes = await depots.classes.lister();
    expect(classes.map((c) => [c.libelle, c.archive])).toEqual([
      ["B3", false],
      ["b2", false],
      ["A1", true],
    ]);
  });

  it("stores the expected headcount as an integer and reads it back", async () => {
    const { depots, base } = await baseMigree(pilote);
    const etab = await etablissementDeTest(depots);
    const id = await depots.classes.creer({
      etablissementId: etab,
      libelle: "M1",
      niveau: "Master 1",
      anneeScolaire: "2025-2026",
      effectifAttendu: 30,
    });
    expect(await depots.classes.obtenir(id)).toEqual({
      id,
      etablissementId: etab,
      libelle: "M1",
      niveau: "Master 1",
      anneeScolaire: "2025-2026",
      effectifAttendu: 30,
      archive: false,
    });
    expect(await base.select("SELECT typeof(effectif_attendu) AS t FROM classe")).toEqual([{ t: "integer" }]);
    await depots.classes.mettreAJour(id, {
      etablissementId: etab,
      libelle: "M1 bis",
      niveau: "",
      anneeScolaire: "2026-2027",
      effectifAttendu: null,
    });
    expect((await depots.classes.obtenir(id))?.effectifAttendu).toBeNull();
  });

  it("counts active students per class, with no entry for a class of drop-outs", async () => {
    const { depots } = await baseMigree(pilote);
    const etab = await etablissementDeTest(depots);
    const a = await classeDeTest(depots, etab, "A");
    const b = await classeDeTest(depots, etab, "B");
    await classeDeTest(depots, etab, "vide");
    const [, abandon] = await etudiantsDeTest(depots, a, ["x", "y", "z"]);
    const [seul = 0] = await etudiantsDeTest(depots, b, ["w"]);
    await depots.etudiants.changerStatut(abandon ?? 0, "abandon");
    await depots.etudiants.changerStatut(seul, "abandon");
    expect(await depots.classes.compterEtudiants()).toEqual(new Map([[a, 2]]));
  });

  it("duplicates a class for the next year with its active students, numbers kept", async () => {
    const { depots, base } = await baseMigree(pilote);
    const etab = await etablissementDeTest(depots);
    const source = await classeDeTest(depots, etab, "L3", "2024-2025");
    const [, deux = 0] = await etudiantsDeTest(depots, source, ["Un", "Deux", "Trois"]);
    await depots.etudiants.changerStatut(deux, "abandon");
    await coursDeTest(depots, source);

    const copie = await depots.classes.dupliquer(source);

    expect(await depots.classes.obtenir(copie)).toEqual({
      id: copie,
      etablissementId: etab,
      libelle: "L3",
      niveau: "Licence 2",
      anneeScolaire: "2025-2026",
      effectifAttendu: null,
      archive: false,
    });
    const etudiants = await depots.etudiants.listerParClasse(copie);
    expect(etudiants.map((e) => [e.numero, e.nom, e.prenom, e.matricule, e.email, e.statut])).toEqual([
      ["01", "Un", "P-Un", "M-Un", "Un@ecole.fr", "actif"],
      ["03", "Trois", "P-Trois", "M-Trois", "Trois@ecole.fr", "actif"],
    ]);
    expect(await base.select("SELECT COUNT(*) AS n FROM cours WHERE classe_id = ?", [copie])).toEqual([{ n: 0 }]);
  });

  it("refuses to duplicate an unknown class, writing nothing", async () => {
    const { depots, base } = await baseMigree(pilote);
    await expect(depots.classes.dupliquer(7)).rejects.toThrow("Classe introuvable.");
    expect(await compter(base, "classe")).toBe(0);
  });
});
