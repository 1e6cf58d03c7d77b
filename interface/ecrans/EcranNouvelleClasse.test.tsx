// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { remplacerHorloge } from "@velmor/core/horloge";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, classeDeTest, etablissementDeTest, etudiantsDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficherEcran, aide, bloc, bouton, champ, lieu } from "../test/ecrans/ecransDeTest";

const pilote = utiliserPilote();

// Late on 31 July, local time: still the school year that began last August.
beforeAll(() => remplacerHorloge(() => new Date(2026, 6, 31, 23, 30)));
afterAll(() => remplacerHorloge(null));
beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const creer = () => bouton("Créer et ajouter les étudiants");
const select = (nom: string) => champ(nom) as unknown as HTMLSelectElement;
const options = (nom: string) => Array.from(select(nom).options).map((o) => o.textContent);
const lignesReprise = () =>
  Array.from(bloc("Reprendre une classe existante").querySelectorAll<HTMLElement>("div.coche"));

describe("EcranNouvelleClasse: the form", () => {
  it("the title, the store's establishments, the starting values and the focus", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots, "Zèbre");
    await etablissementDeTest(depots, "École");
    await etablissementDeTest(depots, "Ecole");
    await afficherEcran(depots, "/classes/nouvelle");
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Nouvelle classe");
    expect(options("Établissement")).toEqual(["Ecole — Université", "Zèbre — Université", "École — Université"]);
    const [ecole] = useEtatApplication.getState().etablissements;
    expect(select("Établissement").value).toBe(String(ecole!.id));
    expect(options("Niveau")).toEqual([
      "Licence 1",
      "Licence 2",
      "Licence 3",
      "Master 1",
      "Master 2",
      "BTS 1",
      "BTS 2",
      "Session pro",
    ]);
    expect(select("Niveau").value).toBe("Licence 2");
    expect(champ("Année scolaire").value).toBe("2025-2026");
    expect(champ("Effectif attendu").value).toBe("");
    expect(document.activeElement).toBe(champ("Libellé de la classe"));
    expect(document.querySelector(".avis:not(.attn)")!.textContent).toBe(
      "Une classe porte les étudiants. Les cours s'y rattachent ensuite — vous saisissez la promotion une seule fois, même si vous lui donnez trois matières.",
    );
    expect(creer().disabled).toBe(true);
  });

  it("`etab` preselects that establishment, whatever the store's order", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots, "Alpha");
    const beta = await etablissementDeTest(depots, "Beta");
    await afficherEcran(depots, `/classes/nouvelle?etab=${beta}`);
    expect(select("Établissement").value).toBe(String(beta));
  });

  it("without an establishment, the list is empty and the button stays disabled", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    expect(options("Établissement")).toEqual([]);
    await utilisateur.type(champ("Libellé de la classe"), "L2 Info");
    expect(creer().disabled).toBe(true);
  });

  it.each([
    ["L", true],
    [" L ", true],
    [" L2 ", false],
  ])("label %j: button disabled %s", async (libelle, desactive) => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots);
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await utilisateur.type(champ("Libellé de la classe"), libelle);
    expect(creer().disabled).toBe(desactive);
  });

  it("creates the class as typed then opens its student list, the class already in the store", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots, "Alpha");
    const beta = await etablissementDeTest(depots, "Beta");
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await utilisateur.selectOptions(select("Établissement"), String(beta));
    await utilisateur.type(champ("Libellé de la classe"), " L2 ");
    await utilisateur.selectOptions(select("Niveau"), "BTS 1");
    await utilisateur.clear(champ("Année scolaire"));
    await utilisateur.type(champ("Effectif attendu"), "30");
    await utilisateur.clear(champ("Effectif attendu"));
    await utilisateur.click(creer());
    await waitFor(() => expect(lieu()).toMatch(/^\/classes\/\d+\/etudiants$/));
    const classes = await depots.classes.lister();
    expect(classes).toEqual([
      {
        id: classes[0]!.id,
        etablissementId: beta,
        libelle: " L2 ",
        niveau: "BTS 1",
        anneeScolaire: "",
        effectifAttendu: null,
        archive: false,
      },
    ]);
    expect(lieu()).toBe(`/classes/${classes[0]!.id}/etudiants`);
    expect(useEtatApplication.getState().classes).toEqual(classes);
  });

  it("the expected headcount is stored as a number", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots);
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await utilisateur.type(champ("Libellé de la classe"), "L1");
    await utilisateur.type(champ("Effectif attendu"), "28");
    await utilisateur.click(creer());
    await waitFor(() => expect(lieu()).toMatch(/etudiants$/));
    expect((await depots.classes.lister()).map((c) => c.effectifAttendu)).toEqual([28]);
  });

  it("a headcount with a decimal comma is read as a number", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots);
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await utilisateur.type(champ("Libellé de la classe"), "L1");
    await utilisateur.type(champ("Effectif attendu"), "4,5");
    expect([champ("Effectif attendu").type, champ("Effectif attendu").inputMode]).toEqual(["text", "decimal"]);
    await utilisateur.click(creer());
    await waitFor(() => expect(lieu()).toMatch(/etudiants$/));
    expect((await depots.classes.lister()).map((c) => c.effectifAttendu)).toEqual([4.5]);
  });

  it("an unreadable headcount says so under the field and blocks the creation instead of counting as empty", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots);
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await utilisateur.type(champ("Libellé de la classe"), "L1");
    expect(aide("Effectif attendu").textContent).toBe("Facultatif");
    await utilisateur.type(champ("Effectif attendu"), "trente");
    expect(aide("Effectif attendu").textContent).toBe("Nombre attendu, par exemple 4,5.");
    expect(aide("Effectif attendu").className).toBe("aide err");
    expect(champ("Effectif attendu").getAttribute("aria-invalid")).toBe("true");
    expect(creer().disabled).toBe(true);
    await utilisateur.clear(champ("Effectif attendu"));
    expect(aide("Effectif attendu").textContent).toBe("Facultatif");
    expect(creer().disabled).toBe(false);
  });

  it('"Annuler" goes back to the classes without writing anything', async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots);
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await utilisateur.type(champ("Libellé de la classe"), "L1");
    await utilisateur.click(bouton("Annuler"));
    expect(lieu()).toBe("/classes");
    expect(await depots.classes.lister()).toEqual([]);
  });

  it("a refused write shows the message and keeps the values", async () => {
    const { base, depots } = await baseMigree(pilote);
    await etablissementDeTest(depots);
    await base.execute("CREATE TRIGGER refus BEFORE INSERT ON classe BEGIN SELECT RAISE(ABORT, 'classe refusée'); END");
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await utilisateur.type(champ("Libellé de la classe"), "L1");
    await utilisateur.click(creer());
    const avis = await screen.findByText(/^Échec de l'enregistrement/);
    expect(avis.textContent).toBe(
      "Échec de l'enregistrement : La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) classe refusée",
    );
    expect(champ("Libellé de la classe").value).toBe("L1");
    expect(lieu()).toBe("/classes/nouvelle");
  });
});

describe("EcranNouvelleClasse: reusing an existing class", () => {
  it("without classes, the no-class-yet text", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots);
    await afficherEcran(depots, "/classes/nouvelle");
    expect(bloc("Reprendre une classe existante").querySelector("p.fin")!.textContent).toBe(
      "Aucune classe pour l'instant.",
    );
  });

  it("a row per class: label, establishment and active students", async () => {
    const { depots } = await baseMigree(pilote);
    const nord = await etablissementDeTest(depots, "IUT Nord");
    const sud = await etablissementDeTest(depots, "Lycée Sud");
    const l2 = await classeDeTest(depots, nord, "L2 Info");
    const [, abandon] = await etudiantsDeTest(depots, l2, ["Durand", "Martin", "Petit"]);
    await depots.etudiants.changerStatut(abandon!, "abandon");
    await classeDeTest(depots, sud, "Seconde");
    await afficherEcran(depots, "/classes/nouvelle");
    expect(bloc("Reprendre une classe existante").querySelector("p.note")!.textContent).toBe(
      "Pour un nouveau semestre avec la même promotion, dupliquez : la liste d'étudiants est reprise, les présences et les notes repartent à zéro.",
    );
    expect(
      lignesReprise().map((l) => Array.from(l.querySelectorAll(":scope > div > div")).map((d) => d.textContent)),
    ).toEqual([
      ["L2 Info", "IUT Nord · 2 étudiants"],
      ["Seconde", "Lycée Sud · 0 étudiants"],
    ]);
  });

  it.each([
    ["2025-2026", "2026-2027"],
    ["Promo A", "Promo A (suite)"],
  ])("duplicating a class of %s creates one of %s with only active students, numbers kept", async (annee, suivante) => {
    const { depots } = await baseMigree(pilote);
    const nord = await etablissementDeTest(depots);
    const source = await classeDeTest(depots, nord, "L2 Info", annee);
    const [, martin] = await etudiantsDeTest(depots, source, ["Durand", "Martin", "Petit"]);
    await depots.etudiants.changerStatut(martin!, "abandon");
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await utilisateur.type(champ("Libellé de la classe"), "Ignoré");
    await utilisateur.click(within(lignesReprise()[0]!).getByRole("button", { name: "Dupliquer" }));
    await waitFor(() => expect(lieu()).not.toBe("/classes/nouvelle"));
    const copie = (await depots.classes.lister()).find((c) => c.id !== source)!;
    expect(lieu()).toBe(`/classes/${copie.id}/etudiants`);
    expect([copie.libelle, copie.anneeScolaire, copie.etablissementId]).toEqual(["L2 Info", suivante, nord]);
    expect((await depots.etudiants.listerParClasse(copie.id)).map((e) => [e.numero, e.nom])).toEqual([
      ["01", "Durand"],
      ["03", "Petit"],
    ]);
    expect(useEtatApplication.getState().classes.map((c) => c.id)).toContain(copie.id);
  });

  it('duplicating a class gone in the meantime: "Classe introuvable."', async () => {
    const { base, depots } = await baseMigree(pilote);
    const source = await classeDeTest(depots, await etablissementDeTest(depots));
    const utilisateur = await afficherEcran(depots, "/classes/nouvelle");
    await base.execute("DELETE FROM classe WHERE id = ?", [source]);
    await utilisateur.click(within(lignesReprise()[0]!).getByRole("button", { name: "Dupliquer" }));
    const avis = await screen.findByText(/^Échec de l'enregistrement/);
    expect(avis.textContent).toBe("Échec de l'enregistrement : Classe introuvable.");
    expect(lieu()).toBe("/classes/nouvelle");
  });
});
