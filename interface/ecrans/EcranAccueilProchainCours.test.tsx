// @vitest-environment jsdom
import { act, cleanup, within } from "@testing-library/react";
import { formaterDateJour } from "@velmor/core/formatsDates";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { Depots } from "../donnees/creerDepots";
import { baseMigree, classeDeTest, etablissementDeTest, seanceDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import {
  afficherAccueil,
  bloc,
  creerCours,
  jourUtc,
  lieu,
  observerProchaine,
  rendreAccueil,
} from "../test/ecrans/EcranAccueilDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const texteVide = "Aucune séance prévue. Planifiez-les depuis le velmor de texte.";

async function deuxCours(depots: Depots) {
  const etab = await etablissementDeTest(depots, "IUT Nord");
  const premier = await creerCours(depots, await classeDeTest(depots, etab, "L2 Info"), "Algo", 30);
  const second = await creerCours(depots, await classeDeTest(depots, etab, "L3 Info"), "Réseaux", 30);
  return { premier, second };
}

const panneau = () => within(bloc("Prochain cours"));

describe('the "Prochain cours" panel', () => {
  it("a session planned for today (UTC): subject, date, place, method, times and the roll call button", async () => {
    const { depots } = await baseMigree(pilote);
    const { second } = await deuxCours(depots);
    await seanceDeTest(depots, second, { date: jourUtc(-1), heureDebut: "08:00", heureFin: "10:00" }, "prevue");
    const id = await seanceDeTest(
      depots,
      second,
      { date: jourUtc(0), heureDebut: "14:00", heureFin: "16:00", methode: "TD" },
      "prevue",
    );
    const utilisateur = await afficherAccueil(depots);

    expect((await panneau().findByRole("heading", { level: 3 })).textContent).toBe("Réseaux");
    const ligne = bloc("Prochain cours").querySelector("p.note")!;
    expect(ligne.textContent).toBe(
      `${formaterDateJour(jourUtc(0))}, 14:00 \u2014 IUT Nord, L3 InfoTD \u00b7 14:00\u201316:00`,
    );
    expect(ligne.querySelector("br")).not.toBeNull();
    const appel = panneau().getByRole("button", { name: "Faire l'appel" });
    expect(appel.className).toBe("b pri bloc-large");
    await utilisateur.click(appel);
    expect(lieu()).toBe(`/cours/${second}/appel/${id}`);
  });

  it.each([
    ["no planned session", async (_d: Depots, _c: number) => {}],
    [
      "only a session planned for yesterday (UTC)",
      (d: Depots, c: number) => seanceDeTest(d, c, { date: jourUtc(-1) }, "prevue"),
    ],
    [
      "a session of today already held",
      (d: Depots, c: number) => seanceDeTest(d, c, { date: jourUtc(0) }, "brouillon"),
    ],
  ])('%s: the no-session text, and "Ouvrir un cours" opens the first course', async (_cas, preparer) => {
    const { depots: reels } = await baseMigree(pilote);
    const { premier, second } = await deuxCours(reels);
    await preparer(reels, second);
    const { depots, repondu } = observerProchaine(reels);
    const utilisateur = await afficherAccueil(depots);
    await act(() => repondu);
    expect(bloc("Prochain cours").querySelector("p.note")!.textContent).toBe(texteVide);
    const ouvrir = panneau().getByRole("button", { name: "Ouvrir un cours" });
    expect(ouvrir.className).toBe("b sec bloc-large");
    await utilisateur.click(ouvrir);
    expect(lieu()).toBe(`/cours/${premier}`);
  });

  it("the next session belongs to an archived course: the no-session text, despite a later session of another course", async () => {
    const { depots: reels } = await baseMigree(pilote);
    const { premier, second } = await deuxCours(reels);
    await seanceDeTest(reels, second, { date: jourUtc(1) }, "prevue");
    await seanceDeTest(reels, premier, { date: jourUtc(5) }, "prevue");
    await reels.cours.archiver(second);
    const { depots, repondu } = observerProchaine(reels);
    await afficherAccueil(depots);
    await act(() => repondu);
    expect(bloc("Prochain cours").querySelector("h3")).toBeNull();
    expect(bloc("Prochain cours").querySelector("p.note")!.textContent).toBe(texteVide);
  });

  it("until the answer has come, the panel does not say that no session is planned", async () => {
    const { depots: reels } = await baseMigree(pilote);
    const { second } = await deuxCours(reels);
    await seanceDeTest(reels, second, { date: jourUtc(0) }, "prevue");
    let liberer = () => {};
    const retenue = new Promise<void>((r) => (liberer = r));
    const seances = Object.create(reels.seances) as Depots["seances"];
    seances.prochainePrevue = async () => {
      const seance = await reels.seances.prochainePrevue();
      await retenue;
      return seance;
    };
    await afficherAccueil({ ...reels, seances });
    expect(bloc("Prochain cours").textContent).toBe("Prochain cours");
    liberer();
    expect((await panneau().findByRole("heading", { level: 3 })).textContent).toBe("Réseaux");
  });

  it('a failed read says so, never "Aucune séance prévue"', async () => {
    const { base, depots: reels } = await baseMigree(pilote);
    const { second } = await deuxCours(reels);
    await seanceDeTest(reels, second, { date: jourUtc(0) }, "prevue");
    await useEtatApplication.getState().rafraichir(reels);
    await base.execute("ALTER TABLE seance RENAME TO seance_cachee");
    const { depots, repondu } = observerProchaine(reels);
    rendreAccueil(depots);
    await act(() => repondu.catch(() => undefined));
    expect(bloc("Prochain cours").querySelector("h3")).toBeNull();
    expect(bloc("Prochain cours").textContent).not.toContain(texteVide);
    expect(panneau().getByRole("alert").textContent).toBe(
      "Échec de la lecture des séances prévues : La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: seance",
    );
  });
});
