// @vitest-environment jsdom
import { act, cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, etablissementDeTest } from "../test/donnees/baseDeTest";
import type { BaseDonnees } from "../donnees/BaseDonnees";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficherEcran, bloc, bouton, champ, lieu } from "../test/ecrans/ecransDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const titre = () => screen.getByRole("heading", { level: 1 }).textContent;
const premiereLigne = () => bloc("Aperçu de l'en-tête PDF").querySelector(".apercu-entete > div")!.textContent;
const mention = () => bloc("Aperçu de l'en-tête PDF").querySelector(".apercu-entete > div.note:not(:last-child)");

const refusInsertion = (base: BaseDonnees) =>
  base.execute(
    "CREATE TRIGGER refus BEFORE INSERT ON etablissement BEGIN SELECT RAISE(ABORT, 'insertion refusée'); END",
  );

describe("EcranEtablissement when creating", () => {
  it("the title, the fields in order, the default type and the name taking the focus", async () => {
    const { depots } = await baseMigree(pilote);
    await afficherEcran(depots, "/etablissements/nouveau");
    expect(titre()).toBe("Nouvel établissement");
    const formulaire = bloc("Nouvel établissement");
    expect(Array.from(formulaire.querySelectorAll(".champ > .lab")).map((l) => l.textContent)).toEqual([
      "Nom court",
      "Type",
      "Ville",
      "En-tête des exports",
      "Mention complémentaire",
      "Contact administratif",
    ]);
    expect(document.activeElement).toBe(champ("Nom court"));
    const type = champ("Type") as unknown as HTMLSelectElement;
    expect(Array.from(type.options).map((o) => o.textContent)).toEqual([
      "École supérieure",
      "Centre de formation",
      "Lycée technique",
      "Université",
    ]);
    expect(type.value).toBe("École supérieure");
    expect(formulaire.querySelector(".duo-champ")!.textContent).toBe(
      "TypeÉcole supérieureCentre de formationLycée techniqueUniversitéVille",
    );
    expect(bouton("Créer l'établissement").disabled).toBe(true);
  });

  it.each([
    ["A", true],
    ["  A  ", true],
    ["AB", false],
  ])("name %j: button disabled %s", async (nom, desactive) => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/etablissements/nouveau");
    await utilisateur.type(champ("Nom court"), nom);
    expect(bouton("Créer l'établissement").disabled).toBe(desactive);
  });

  it("creates the establishment as typed, blanks included, puts it in the store and goes back to the classes", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots, " AB ");
    const utilisateur = await afficherEcran(depots, "/etablissements/nouveau");
    await utilisateur.type(champ("Nom court"), " AB ");
    await utilisateur.selectOptions(champ("Type"), "Lycée technique");
    await utilisateur.type(champ("Ville"), "Douala");
    await utilisateur.type(champ("En-tête des exports"), "Lycée AB");
    await utilisateur.type(champ("Mention complémentaire"), "Filière F3");
    await utilisateur.type(champ("Contact administratif"), "M. Eto");
    await utilisateur.click(bouton("Créer l'établissement"));
    await waitFor(() => expect(lieu()).toBe("/classes"));
    const tous = await depots.etablissements.lister();
    expect(tous.map((e) => [e.nom, e.type, e.ville, e.enteteExport, e.mention, e.contact])).toEqual([
      [" AB ", "Université", "Lille", "", "", ""],
      [" AB ", "Lycée technique", "Douala", "Lycée AB", "Filière F3", "M. Eto"],
    ]);
    expect(useEtatApplication.getState().etablissements).toEqual(tous);
  });

  it("the preview follows the typing: name, header, mention", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/etablissements/nouveau");
    expect(premiereLigne()).toBe("Nom de l'établissement");
    expect(mention()).toBeNull();
    await utilisateur.type(champ("Nom court"), "ESTN");
    expect(premiereLigne()).toBe("ESTN");
    await utilisateur.type(champ("En-tête des exports"), "ESTN — Douala");
    expect(premiereLigne()).toBe("ESTN — Douala");
    await utilisateur.type(champ("Mention complémentaire"), "D");
    expect(mention()!.textContent).toBe("D");
    await utilisateur.clear(champ("Mention complémentaire"));
    expect(mention()).toBeNull();
    const apercu = bloc("Aperçu de l'en-tête PDF");
    expect(apercu.querySelector(".lab:not(header .lab)")!.textContent).toBe("Velmor de texte");
    expect(apercu.querySelector(".apercu-entete > div.note:last-child")!.textContent).toBe(
      "Matière · Classe · Semestre · Enseignant",
    );
  });

  it("two clicks in the same instant save only once", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/etablissements/nouveau");
    await utilisateur.type(champ("Nom court"), "ESTN");
    const creer = bouton("Créer l'établissement");
    // One act: React draws nothing between the two clicks.
    act(() => {
      creer.click();
      creer.click();
    });
    await waitFor(() => expect(lieu()).toBe("/classes"));
    expect((await depots.etablissements.lister()).map((e) => e.nom)).toEqual(["ESTN"]);
  });

  it('"Annuler" goes back to the classes without writing anything', async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/etablissements/nouveau");
    await utilisateur.type(champ("Nom court"), "ESTN");
    await utilisateur.click(bouton("Annuler"));
    expect(lieu()).toBe("/classes");
    expect(await depots.etablissements.lister()).toEqual([]);
  });

  it("a refused write: the message under the fields, the values kept, the screen stays", async () => {
    const { base, depots } = await baseMigree(pilote);
    await refusInsertion(base);
    const utilisateur = await afficherEcran(depots, "/etablissements/nouveau");
    await utilisateur.type(champ("Nom court"), "ESTN");
    await utilisateur.click(bouton("Créer l'établissement"));
    const avis = await waitFor(() => {
      const a = document.querySelector(".avis.attn");
      expect(a).not.toBeNull();
      return a!;
    });
    expect(avis.textContent).toBe(
      "Échec de l'enregistrement : La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) insertion refusée",
    );
    expect(champ("Nom court").value).toBe("ESTN");
    expect(lieu()).toBe("/etablissements/nouveau");
    expect(bouton("Créer l'établissement").disabled).toBe(false);
  });

  it("a failed refresh: the establishment is written, the message shows, the screen stays", async () => {
    const { base, depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/etablissements/nouveau");
    await base.execute("ALTER TABLE seance RENAME TO seance_cachee");
    await utilisateur.type(champ("Nom court"), "ESTN");
    await utilisateur.click(bouton("Créer l'établissement"));
    await waitFor(() => expect(document.querySelector(".avis.attn")).not.toBeNull());
    expect(document.querySelector(".avis.attn")!.textContent).toBe(
      "Échec de l'enregistrement : La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: seance",
    );
    expect((await depots.etablissements.lister()).map((e) => e.nom)).toEqual(["ESTN"]);
    expect(lieu()).toBe("/etablissements/nouveau");
  });
});

describe("EcranEtablissement when editing", () => {
  it("the stored name as the title, the six fields written back, then the classes", async () => {
    const { depots } = await baseMigree(pilote);
    const id = await depots.etablissements.creer({
      nom: "ESTN",
      type: "Centre de formation",
      ville: "Douala",
      enteteExport: "ESTN — Douala",
      mention: "Informatique",
      contact: "Mme Ekani",
    });
    const utilisateur = await afficherEcran(depots, `/etablissements/${id}`);
    await screen.findByRole("heading", { level: 1 });
    expect(titre()).toBe("ESTN");
    expect(bloc("Modifier l'établissement")).toBeTruthy();
    expect(champ("Type").value).toBe("Centre de formation");
    expect(premiereLigne()).toBe("ESTN — Douala");
    expect(mention()!.textContent).toBe("Informatique");
    await utilisateur.type(champ("Nom court"), "X");
    await utilisateur.clear(champ("Ville"));
    await utilisateur.type(champ("Ville"), "Yaoundé");
    expect(titre()).toBe("ESTN");
    await utilisateur.click(bouton("Enregistrer"));
    await waitFor(() => expect(lieu()).toBe("/classes"));
    expect(await depots.etablissements.obtenir(id)).toEqual({
      id,
      nom: "ESTNX",
      type: "Centre de formation",
      ville: "Yaoundé",
      logo: null,
      enteteExport: "ESTN — Douala",
      mention: "Informatique",
      contact: "Mme Ekani",
    });
  });

  it("an unknown id opens the creation form, which creates a new establishment", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/etablissements/999");
    await screen.findByRole("heading", { level: 1 });
    expect(titre()).toBe("Nouvel établissement");
    await utilisateur.type(champ("Nom court"), "IUT");
    await utilisateur.click(bouton("Créer l'établissement"));
    await waitFor(() => expect(lieu()).toBe("/classes"));
    expect((await depots.etablissements.lister()).map((e) => e.nom)).toEqual(["IUT"]);
  });

  it("a failed read says so instead of a blank screen or an empty form", async () => {
    const { base, depots } = await baseMigree(pilote);
    const id = await etablissementDeTest(depots);
    await useEtatApplication.getState().rafraichir(depots);
    await base.fermer();
    await afficherEcran(depots, `/etablissements/${id}`, { rafraichir: false });
    const alerte = await screen.findByRole("alert");
    expect(alerte.textContent).toBe(
      "Échec du chargement de l'établissement : attempted to acquire a connection on a closed pool",
    );
    expect(document.querySelector("h1")).toBeNull();
    expect(document.querySelector("section.bloc")).toBeNull();
  });
});
