import { remplacerHorloge } from "@velmor/core/horloge";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  seanceDeTest,
} from "../../test/donnees/baseDeTest";

const pilote = utiliserPilote();

// Early morning east of UTC: the local day is already the next one.
beforeAll(() => remplacerHorloge(() => new Date("2030-03-10T12:00:00Z")));
afterAll(() => remplacerHorloge(null));

async function unCours() {
  const ouverte = await baseMigree(pilote);
  const classe = await classeDeTest(ouverte.depots, await etablissementDeTest(ouverte.depots));
  const cours = await coursDeTest(ouverte.depots, classe);
  return { ...ouverte, classe, cours };
}

describe("DepotSeances", () => {
  it("lists by date, then start time", async () => {
    const { depots, cours } = await unCours();
    await seanceDeTest(depots, cours, { date: "2025-10-07", heureDebut: "08:00", contenu: "c" });
    await seanceDeTest(depots, cours, { date: "2025-10-06", heureDebut: "14:00", contenu: "b" });
    await seanceDeTest(depots, cours, { date: "2025-10-06", heureDebut: "09:30", contenu: "a" });
    expect((await depots.seances.listerParCours(cours)).map((s) => s.contenu)).toEqual(["a", "b", "c"]);
  });

  it("`creer` gives a lower-case UUID v4 and marks the origin as desktop", async () => {
    const { depots, cours } = await unCours();
    const id = await seanceDeTest(depots, cours, { echeance: "2025-10-13", travailDonne: "TP 2" }, "prevue");
    expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(await depots.seances.obtenir(id)).toMatchObject({
      id,
      coursId: cours,
      echeance: "2025-10-13",
      travailDonne: "TP 2",
      statut: "prevue",
      origine: "desktop",
    });
    expect(await depots.seances.obtenir("inconnue")).toBeNull();
  });

  it("`mettreAJour` rewrites everything but the course and the origin", async () => {
    const { depots, cours, base } = await unCours();
    const id = await seanceDeTest(depots, cours);
    await base.execute("UPDATE seance SET origine = 'mobile' WHERE id = ?", [id]);
    const valeurs = {
      coursId: 999,
      date: "2025-11-03",
      heureDebut: "13:30",
      heureFin: "15:00",
      chapitreId: null,
      methode: "TP",
      contenu: "Routage",
      objectifs: "OSPF",
      supports: "Labo",
      travailDonne: "Rapport",
      echeance: "2025-11-10",
      observations: "RAS",
    };
    await depots.seances.mettreAJour(id, valeurs, "complete");
    expect(await depots.seances.obtenir(id)).toEqual({
      ...valeurs,
      id,
      coursId: cours,
      statut: "complete",
      origine: "mobile",
    });
  });

  it("`prochainePrevue`: the first planned session from the UTC day on, archived courses included", async () => {
    const { depots, classe, cours } = await unCours();
    const archive = await coursDeTest(depots, classe, "Archivé");
    await depots.cours.archiver(archive);
    await seanceDeTest(depots, cours, { date: "2030-03-09", contenu: "hier" }, "prevue");
    await seanceDeTest(depots, cours, { date: "2030-03-11", contenu: "demain tenue" }, "brouillon");
    await seanceDeTest(depots, cours, { date: "2030-03-10", heureDebut: "16:00", contenu: "tard" }, "prevue");
    expect((await depots.seances.prochainePrevue())?.contenu).toBe("tard");
    await seanceDeTest(depots, archive, { date: "2030-03-10", heureDebut: "07:00", contenu: "archivé" }, "prevue");
    expect((await depots.seances.prochainePrevue())?.contenu).toBe("archivé");
  });

  it("`prochainePrevue` gives null without a planned session to come", async () => {
    const { depots, cours } = await unCours();
    await seanceDeTest(depots, cours, { date: "2030-03-09" }, "prevue");
    expect(await depots.seances.prochainePrevue()).toBeNull();
  });

  it("`statistiques`: held sessions, rounded hours and drafts per course", async () => {
    const { depots, classe, cours } = await unCours();
    const prevuSeul = await coursDeTest(depots, classe, "Prévu");
    const bruite = await coursDeTest(depots, classe, "Bruité");
    await coursDeTest(depots, classe, "Sans séance");
    await seanceDeTest(depots, cours, { heureDebut: "08:00", heureFin: "11:00" }, "brouillon");
    await seanceDeTest(depots, cours, { heureDebut: "13:30", heureFin: "15:00" }, "complete");
    await seanceDeTest(depots, cours, { heureDebut: "16:00", heureFin: "18:00" }, "prevue");
    await seanceDeTest(depots, prevuSeul, {}, "prevue");
    for (const [debut, fin] of [
      ["08:10", "09:20"],
      ["10:05", "11:15"],
      ["13:20", "14:30"],
      ["8:00", "10:00"],
    ]) {
      await seanceDeTest(depots, bruite, { heureDebut: debut, heureFin: fin }, "complete");
    }
    expect(await depots.seances.statistiques()).toEqual(
      new Map([
        [cours, { seancesTenues: 2, heuresFaites: 4.5, brouillons: 1 }],
        [prevuSeul, { seancesTenues: 0, heuresFaites: 0, brouillons: 0 }],
        [bruite, { seancesTenues: 4, heuresFaites: 3.5, brouillons: 0 }],
      ]),
    );
  });
});
