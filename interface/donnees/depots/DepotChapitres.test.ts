import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  seanceDeTest,
} from "../../test/donnees/baseDeTest";
import type { Depots } from "../creerDepots";

const pilote = utiliserPilote();

async function plan(titres: string[]) {
  const ouverte = await baseMigree(pilote);
  const classe = await classeDeTest(ouverte.depots, await etablissementDeTest(ouverte.depots));
  const cours = await coursDeTest(ouverte.depots, classe);
  await ouverte.depots.chapitres.remplacer(
    cours,
    titres.map((titre, i) => ({ id: null, titre, heuresPrevues: i + 1 })),
  );
  const chapitres = await ouverte.depots.chapitres.listerParCours(cours);
  return { ...ouverte, classe, cours, chapitres };
}

const lire = async (depots: Depots, cours: number) =>
  (await depots.chapitres.listerParCours(cours)).map((c) => `${c.ordre}:${c.titre}:${c.heuresPrevues}`);

describe("DepotChapitres.remplacer", () => {
  it("swaps the order of two existing chapters", async () => {
    const { depots, cours, chapitres } = await plan(["A", "B"]);
    const [a, b] = chapitres;
    await depots.chapitres.remplacer(cours, [
      { id: b?.id ?? 0, titre: "B", heuresPrevues: 2 },
      { id: a?.id ?? 0, titre: "A", heuresPrevues: 1 },
    ]);
    expect(await lire(depots, cours)).toEqual(["1:B:2", "2:A:1"]);
    expect((await depots.chapitres.listerParCours(cours)).map((c) => c.id)).toEqual([b?.id, a?.id]);
  });

  it("puts a new chapter at its position and shifts the ones after it", async () => {
    const { depots, cours, chapitres } = await plan(["A", "B", "C"]);
    const [a, b, c] = chapitres;
    await depots.chapitres.remplacer(cours, [
      { id: a?.id ?? 0, titre: "A", heuresPrevues: 1 },
      { id: null, titre: "Nouveau", heuresPrevues: 1.5 },
      { id: b?.id ?? 0, titre: "B modifié", heuresPrevues: 2 },
      { id: c?.id ?? 0, titre: "C", heuresPrevues: 3 },
    ]);
    expect(await lire(depots, cours)).toEqual(["1:A:1", "2:Nouveau:1.5", "3:B modifié:2", "4:C:3"]);
  });

  it("an empty list deletes the whole plan", async () => {
    const { depots, cours } = await plan(["A", "B"]);
    await depots.chapitres.remplacer(cours, []);
    expect(await lire(depots, cours)).toEqual([]);
  });

  it("refuses to remove a linked chapter, names the first one in the plan and changes nothing", async () => {
    const { depots, cours, chapitres } = await plan(["A", "B", "C"]);
    const [a, b, c] = chapitres;
    await seanceDeTest(depots, cours, { chapitreId: c?.id ?? null });
    await seanceDeTest(depots, cours, { chapitreId: b?.id ?? null });
    await seanceDeTest(depots, cours, { chapitreId: b?.id ?? null, date: "2025-10-07" });
    await expect(
      depots.chapitres.remplacer(cours, [
        { id: a?.id ?? 0, titre: "A renommé", heuresPrevues: 9 },
        { id: null, titre: "D", heuresPrevues: 1 },
      ]),
    ).rejects.toThrow("Le chapitre « B » est rattaché à 2 séance(s) du velmor de texte. Détachez-les d'abord.");
    expect(await lire(depots, cours)).toEqual(["1:A:1", "2:B:2", "3:C:3"]);
  });

  it("does not change another course's chapter cited by its id", async () => {
    const { depots, classe, cours } = await plan(["A"]);
    const autre = await coursDeTest(depots, classe, "Autre");
    await depots.chapitres.remplacer(autre, [{ id: null, titre: "Étranger", heuresPrevues: 5 }]);
    const [etranger] = await depots.chapitres.listerParCours(autre);
    const [a] = await depots.chapitres.listerParCours(cours);
    await depots.chapitres.remplacer(cours, [
      { id: a?.id ?? 0, titre: "A", heuresPrevues: 1 },
      { id: etranger?.id ?? 0, titre: "Volé", heuresPrevues: 0 },
    ]);
    expect(await lire(depots, autre)).toEqual(["1:Étranger:5"]);
    expect(await lire(depots, cours)).toEqual(["1:A:1"]);
  });
});
