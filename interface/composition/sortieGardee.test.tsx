// @vitest-environment jsdom
// The ways out of the whole application (the rail, the palette, the logo)
// ask before dropping what the session editor or the roll call holds, and
// go at once when nothing would be lost.
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { Lieu, bouton, lieu, questionSortie, quitterSansEnregistrer, rester } from "../test/ecranEnTest";
import { utiliserPilote } from "../test/pilote";
import { coursAvecClasse, statutsStockes } from "../test/seances/seancesDeTest";
import { afficherApplication } from "../test/composition/applicationDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

type Utilisateur = ReturnType<typeof userEvent.setup>;

const dansLeRail = (nom: RegExp) =>
  within(document.querySelector<HTMLElement>("nav.rail")!).getByRole("button", { name: nom });

const sorties: { voie: string; prendre: (u: Utilisateur) => Promise<void>; cible: RegExp }[] = [
  {
    voie: 'the rail item "Mes enseignements"',
    prendre: (u) => u.click(dansLeRail(/^Mes enseignements$/)),
    cible: /^\/$/,
  },
  {
    voie: "the rail item of the course",
    prendre: (u) => u.click(dansLeRail(/^Réseaux/)),
    cible: /^\/cours\/\d+(\/seances)?$/,
  },
  {
    voie: "the palette",
    prendre: async (u) => {
      await u.keyboard("{Control>}k{/Control}");
      await u.type(screen.getByRole("textbox", { name: "Recherche" }), "réglages{Enter}");
    },
    cible: /^\/reglages$/,
  },
  { voie: "the logo", prendre: (u) => u.click(bouton("Velmor")), cible: /^\/$/ },
];

async function preparer() {
  const { depots } = await baseMigree(pilote);
  const c = await coursAvecClasse(depots, ["Ana", "Ben"]);
  const seance = await seanceDeTest(depots, c.cours, { observations: "RAS" }, "brouillon");
  return { depots, ...c, seance };
}

type Pret = Awaited<ReturnType<typeof preparer>>;

const ecrans = [
  {
    ecran: "the session editor",
    ouvrir: async (p: Pret, u: Utilisateur, modifier: boolean) => {
      afficherApplication(p.depots, { entrees: [`/seances/${p.seance}`], sonde: <Lieu /> });
      const champ = (await screen.findByLabelText("Observations")) as HTMLTextAreaElement;
      if (modifier) await u.type(champ, " Projecteur en panne");
      return () => (screen.getByLabelText("Observations") as HTMLTextAreaElement).value;
    },
    rienEcrit: async (p: Pret) => expect((await p.depots.seances.obtenir(p.seance))!.observations).toBe("RAS"),
  },
  {
    ecran: "the roll call",
    ouvrir: async (p: Pret, u: Utilisateur, modifier: boolean) => {
      afficherApplication(p.depots, { entrees: [`/cours/${p.cours}/appel/${p.seance}`], sonde: <Lieu /> });
      const ana = await screen.findByRole("button", { name: /^P-Ana Ana, / });
      if (modifier) await u.click(ana);
      return () => Array.from(document.querySelectorAll("button.tuile")).map((t) => t.getAttribute("aria-label"));
    },
    rienEcrit: async (p: Pret) => expect(await statutsStockes(p.depots, p.seance)).toEqual({}),
  },
];

const cas = ecrans.flatMap((e) => sorties.map((s) => ({ ...e, ...s })));

describe("leaving a screen with unsaved edits", () => {
  it.each(cas)(
    "$ecran, through $voie: asks first; staying keeps everything, leaving goes without writing anything",
    async (c) => {
      const p = await preparer();
      const u = userEvent.setup();
      const etat = await c.ouvrir(p, u, true);
      const ici = lieu();
      const avant = etat();

      await c.prendre(u);
      expect(questionSortie()).not.toBeNull();
      await u.click(rester());
      expect([questionSortie(), lieu(), etat()]).toEqual([null, ici, avant]);

      await c.prendre(u);
      await u.click(quitterSansEnregistrer());
      await waitFor(() => expect(lieu()).toMatch(c.cible));
      expect(questionSortie()).toBeNull();
      await c.rienEcrit(p);
    },
  );

  it.each(cas)("$ecran without edits, through $voie: goes at once", async (c) => {
    const p = await preparer();
    const u = userEvent.setup();
    await c.ouvrir(p, u, false);
    await c.prendre(u);
    expect(questionSortie()).toBeNull();
    await waitFor(() => expect(lieu()).toMatch(c.cible));
  });
});
