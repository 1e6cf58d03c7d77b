import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../test/donnees/baseDeTest";
import { statistiquesBase } from "./statistiquesBase";

const pilote = utiliserPilote();

describe("statistiquesBase", () => {
  it("gives five zeros for an empty file", async () => {
    const { base } = await baseMigree(pilote);
    expect(await statistiquesBase(base)).toEqual({ etablissements: 0, classes: 0, etudiants: 0, cours: 0, seances: 0 });
  });

  it("counts each table on its own", async () => {
    const { base, depots } = await baseMigree(pilote);
    const etab = await etablissementDeTest(depots);
    const classe = await classeDeTest(depots, etab);
    await classeDeTest(depots, etab, "B");
    await etudiantsDeTest(depots, classe, ["a", "b", "c", "d"]);
    const cours = await coursDeTest(depots, classe);
    await coursDeTest(depots, classe, "X");
    await coursDeTest(depots, classe, "Y");
    for (const date of ["2025-10-01", "2025-10-02", "2025-10-03", "2025-10-04", "2025-10-05"]) {
      await seanceDeTest(depots, cours, { date });
    }
    expect(await statistiquesBase(base)).toEqual({ etablissements: 1, classes: 2, etudiants: 4, cours: 3, seances: 5 });
  });
});
