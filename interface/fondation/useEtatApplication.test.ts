import { beforeEach, describe, expect, it } from "vitest";
import type { Depots } from "../donnees/creerDepots";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../test/donnees/baseDeTest";
import { utiliserPilote } from "../test/pilote";
import { reinitialiserEtatApplication, useEtatApplication } from "./useEtatApplication";

const pilote = utiliserPilote();
const etat = () => useEtatApplication.getState();

// The real repository, whose answer is held back until `lacher` is called:
// the lists it gives are those read before `lu` resolved.
function retenirCours(depots: Depots) {
  let lacher = () => {};
  let signalerLu = () => {};
  let signalerStatistiques = () => {};
  const retenue = new Promise<void>((r) => (lacher = r));
  const coursLus = new Promise<void>((r) => (signalerLu = r));
  // The refresh reads the sessions' figures beside the courses: `lu` waits
  // for both, so that a table changed afterwards is never read by it.
  const statistiquesLues = new Promise<void>((r) => (signalerStatistiques = r));
  const cours = {
    lister: async () => {
      const lus = await depots.cours.lister();
      signalerLu();
      await retenue;
      return lus;
    },
  } as unknown as Depots["cours"];
  const seances = Object.assign(Object.create(depots.seances) as Depots["seances"], {
    statistiques: async () => {
      const lues = await depots.seances.statistiques();
      signalerStatistiques();
      return lues;
    },
  });
  return { depots: { ...depots, cours, seances }, lu: Promise.all([coursLus, statistiquesLues]), lacher };
}

beforeEach(() => reinitialiserEtatApplication());

describe("useEtatApplication", () => {
  it("starts not loaded, with empty lists and maps", () => {
    expect(etat()).toMatchObject({ charge: false, etablissements: [], classes: [], cours: [] });
    expect(etat().effectifs.size).toBe(0);
    expect(etat().statistiques.size).toBe(0);
  });

  it("`rafraichir` fills the six fields from the file", async () => {
    const { depots } = await baseMigree(pilote);
    const etab = await etablissementDeTest(depots);
    const classe = await classeDeTest(depots, etab);
    const [premier] = await etudiantsDeTest(depots, classe, ["Durand", "Martin"]);
    await depots.etudiants.changerStatut(premier!, "abandon");
    const cours = await coursDeTest(depots, classe, "Réseaux");
    const archive = await coursDeTest(depots, classe, "Ancien");
    await depots.cours.archiver(archive);
    await seanceDeTest(depots, cours, { heureDebut: "08:00", heureFin: "09:30" }, "brouillon");

    await etat().rafraichir(depots);

    expect(etat().charge).toBe(true);
    expect(etat().etablissements.map((e) => e.id)).toEqual([etab]);
    expect(etat().classes.map((c) => c.id)).toEqual([classe]);
    expect(etat().cours.map((r) => r.cours.matiere)).toEqual(["Réseaux"]);
    expect(etat().effectifs).toEqual(new Map([[classe, 1]]));
    expect(etat().statistiques).toEqual(new Map([[cours, { seancesTenues: 1, heuresFaites: 1.5, brouillons: 1 }]]));
  });

  it("a read that fails leaves the state exactly as it was", async () => {
    const { base, depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    await coursDeTest(depots, classe);
    await etat().rafraichir(depots);
    const avant = { ...etat() };

    await depots.etablissements.creer({
      nom: "Lycée Sud",
      type: "Lycée",
      ville: "Arras",
      enteteExport: "",
      mention: "",
      contact: "",
    });
    await base.execute("ALTER TABLE cours RENAME TO cours_cache");

    await expect(etat().rafraichir(depots)).rejects.toMatch(/no such table: cours/);
    for (const champ of ["charge", "etablissements", "classes", "cours", "effectifs", "statistiques"] as const) {
      expect(etat()[champ]).toBe(avant[champ]);
    }
  });

  it("a failed refresh says why in `erreurLecture`, the lists kept, until a refresh lands", async () => {
    const { base, depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    await coursDeTest(depots, classe, "Réseaux");
    await etat().rafraichir(depots);
    expect(etat().erreurLecture).toBeNull();
    const cours = etat().cours;

    await base.execute("ALTER TABLE seance RENAME TO seance_cachee");
    await expect(etat().rafraichir(depots)).rejects.toMatch(/no such table: seance/);
    expect(etat().erreurLecture).toBe(
      "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: seance",
    );
    expect(etat().cours).toBe(cours);
    expect(etat().charge).toBe(true);

    await base.execute("ALTER TABLE seance_cachee RENAME TO seance");
    await etat().rafraichir(depots);
    expect(etat().erreurLecture).toBeNull();
  });

  it("a refresh started before a failed one and landing after it leaves the failure said", async () => {
    const { base, depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    await coursDeTest(depots, classe, "Réseaux");
    const lent = retenirCours(depots);
    const ancien = etat().rafraichir(lent.depots);
    await lent.lu;
    await base.execute("ALTER TABLE seance RENAME TO seance_cachee");
    await expect(etat().rafraichir(depots)).rejects.toMatch(/no such table: seance/);
    // The held refresh read its sessions before the table went away.
    lent.lacher();
    await ancien;
    expect(etat().cours.map((r) => r.cours.matiere)).toEqual(["Réseaux"]);
    expect(etat().erreurLecture).toBe(
      "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: seance",
    );
  });

  it("before a first successful `rafraichir`, `charge` stays false", async () => {
    const { base, depots } = await baseMigree(pilote);
    await base.execute("ALTER TABLE seance RENAME TO seance_cachee");
    await expect(etat().rafraichir(depots)).rejects.toBeTruthy();
    expect(etat().charge).toBe(false);
    expect(etat().etablissements).toEqual([]);
  });

  it("a `rafraichir` started earlier and finished later does not overwrite newer lists", async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    await coursDeTest(depots, classe, "Réseaux");

    const lent = retenirCours(depots);
    const ancien = etat().rafraichir(lent.depots);
    await lent.lu;
    await coursDeTest(depots, classe, "Systèmes");
    await etat().rafraichir(depots);
    lent.lacher();
    await ancien;

    expect(etat().cours.map((r) => r.cours.matiere)).toEqual(["Réseaux", "Systèmes"]);
  });
});
