// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, classeDeTest, etablissementDeTest, etudiantsDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficherEcran, bloc, bouton, champ, lieu } from "../test/ecrans/ecransDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const boutonsEtapes = () => Array.from(document.querySelectorAll<HTMLButtonElement>(".etapes > button"));
const barre = () =>
  boutonsEtapes().map((b) => [
    b.dataset.etat,
    b.querySelector(".lab")!.textContent,
    b.querySelector(".ti")!.textContent,
    b.querySelector(".fin")!.textContent,
    b.disabled,
  ]);
const etape = (n: number) => boutonsEtapes()[n - 1]!;
const titresBlocs = () =>
  Array.from(document.querySelectorAll("section.bloc > header > .lab")).map((l) => l.textContent);
const select = (nom: string) => champ(nom) as unknown as HTMLSelectElement;

describe("EcranAssistant", () => {
  it("without an establishment: the header, the step bar and only the establishment form", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/assistant");
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Assistant de rentrée");
    expect(document.querySelector("h1 + p.note")!.textContent).toBe(
      "Quatre étapes pour mettre en place une nouvelle intervention. Comptez trois minutes.",
    );
    expect(barre()).toEqual([
      ["active", "Étape 1", "Établissement", "À créer", false],
      ["avenir", "Étape 2", "Classe", "À créer", true],
      ["avenir", "Étape 3", "Étudiants", "À saisir", true],
      ["avenir", "Étape 4", "Cours", "À créer", true],
    ]);
    expect(etape(1).getAttribute("aria-current")).toBe("step");
    expect(etape(2).hasAttribute("aria-current")).toBe(false);
    expect(titresBlocs()).toEqual(["Nouvel établissement"]);
    expect(document.querySelector(".apercu-entete")).toBeNull();
    await utilisateur.click(bouton("Annuler"));
    expect(lieu()).toBe("/classes");
  });

  it("creating everything: establishment, class, students, then the course, which enrols the active students", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/assistant");
    await utilisateur.type(champ("Nom court"), "ESTN");
    await utilisateur.click(bouton("Créer l'établissement"));

    await screen.findByRole("button", { name: "Créer et ajouter les étudiants" });
    const [estn] = await depots.etablissements.lister();
    expect(barre()[0]).toEqual(["faite", "Étape 1", "Établissement", "ESTN", false]);
    expect(etape(2).dataset.etat).toBe("active");
    expect(titresBlocs()).toEqual(["Nouvelle classe"]);
    expect(select("Établissement").value).toBe(String(estn!.id));
    await utilisateur.type(champ("Libellé de la classe"), "L2 Info");
    await utilisateur.click(bouton("Créer et ajouter les étudiants"));

    await screen.findByRole("button", { name: "Continuer avec 0 étudiants" });
    expect(barre()[1]!.slice(0, 4)).toEqual(["faite", "Étape 2", "Classe", "L2 Info"]);
    expect(titresBlocs()).toEqual(["Étudiants · L2 Info", "Le plus rapide"]);
    expect(bloc("Le plus rapide").querySelector("p.note")!.textContent).toBe(
      "Vous avez reçu la liste par mail ? Sélectionnez-la, copiez, collez avec le bouton « Coller une liste ». L'ordre nom/prénom est détecté, les doublons écartés, la numérotation de tête retirée.",
    );
    expect(bloc("Le plus rapide").querySelector("p.fin")!.textContent).toBe(
      "Sinon, la ligne de saisie en bas du tableau : nom, Tab, prénom, ↵. Environ huit secondes par étudiant.",
    );
    expect(bouton("Continuer avec 0 étudiants").disabled).toBe(true);
    // The entry row comes with the list, once it has been read.
    await screen.findByLabelText("Nom du nouvel étudiant");
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Durand{Enter}");
    await waitFor(() => expect(etape(3).querySelector(".fin")!.textContent).toBe("1 saisis"));
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Martin{Enter}");
    await waitFor(() => expect(etape(3).querySelector(".fin")!.textContent).toBe("2 saisis"));
    const martin = Array.from(document.querySelectorAll("tbody tr")).find((tr) => tr.textContent!.includes("Martin"))!;
    await utilisateur.click(within(martin as HTMLElement).getByRole("button", { name: "Abandon" }));
    await waitFor(() => expect(etape(3).querySelector(".fin")!.textContent).toBe("1 saisis"));
    await utilisateur.click(bouton("Continuer avec 1 étudiants"));

    expect(etape(4).dataset.etat).toBe("active");
    expect(titresBlocs()).toEqual(["Nouveau cours", "Plan de cours"]);
    const [l2] = await depots.classes.lister();
    expect(select("Classe rattachée").value).toBe(String(l2!.id));
    await utilisateur.type(champ("Matière enseignée"), "Réseaux");
    await utilisateur.click(bouton("Créer le cours et inscrire 1 étudiants"));
    await waitFor(() => expect(lieu()).toMatch(/inscrits$/));
    const [cours] = await depots.cours.lister();
    expect(lieu()).toBe(`/cours/${cours!.cours.id}/inscrits`);
    const inscrits = await depots.cours.listerInscriptions(cours!.cours.id);
    expect(inscrits.filter((l) => l.inscrit).map((l) => l.etudiant.nom)).toEqual(["Durand"]);
  });

  it("reusing an establishment without classes: only the class form, with that establishment chosen", async () => {
    const { depots } = await baseMigree(pilote);
    await etablissementDeTest(depots, "IUT Nord");
    const sud = await depots.etablissements.creer({
      nom: "Lycée Sud",
      type: "Lycée technique",
      ville: "",
      enteteExport: "",
      mention: "",
      contact: "",
    });
    const utilisateur = await afficherEcran(depots, "/assistant");
    const lignes = Array.from(bloc("Reprendre un établissement existant").querySelectorAll("button.coche"));
    expect(lignes.map((l) => Array.from(l.querySelectorAll("span")).map((s) => [s.className, s.textContent]))).toEqual([
      [
        ["", "IUT NordUniversité · Lille"],
        ["", "IUT Nord"],
        ["fin", "Université · Lille"],
        ["b sec xs", "Choisir"],
      ],
      [
        ["", "Lycée SudLycée technique"],
        ["", "Lycée Sud"],
        ["fin", "Lycée technique"],
        ["b sec xs", "Choisir"],
      ],
    ]);
    await utilisateur.click(lignes[1]!);
    expect(titresBlocs()).toEqual(["Nouvelle classe"]);
    expect(select("Établissement").value).toBe(String(sud));
    expect(etape(1).querySelector(".fin")!.textContent).toBe("Lycée Sud");
    await utilisateur.click(bouton("Annuler"));
    expect(etape(1).dataset.etat).toBe("active");
  });

  it("reusing a class without students, skipping, creating the course with no one enrolled; going back through the bar", async () => {
    const { depots } = await baseMigree(pilote);
    const nord = await etablissementDeTest(depots, "IUT Nord");
    const autre = await etablissementDeTest(depots, "Lycée Sud");
    await classeDeTest(depots, autre, "Seconde");
    const vide = await classeDeTest(depots, nord, "L2 Info", "2025-2026");
    const pleine = await classeDeTest(depots, nord, "L3 Info", "2025-2026");
    await etudiantsDeTest(depots, pleine, ["Durand"]);
    const utilisateur = await afficherEcran(depots, "/assistant");
    await utilisateur.click(
      within(bloc("Reprendre un établissement existant")).getByRole("button", { name: /^IUT Nord/ }),
    );
    const reprise = bloc("Reprendre une classe de IUT Nord");
    expect(Array.from(reprise.querySelectorAll("button.coche .fin")).map((s) => s.textContent)).toEqual([
      "Licence 2 · 2025-2026",
      "Licence 2 · 2025-2026",
    ]);
    expect(within(reprise).queryByRole("button", { name: /^Seconde/ })).toBeNull();
    await utilisateur.click(within(reprise).getByRole("button", { name: /^L3 Info/ }));
    await waitFor(() => expect(etape(3).querySelector(".fin")!.textContent).toBe("1 saisis"));
    await utilisateur.click(etape(2));
    await utilisateur.click(within(bloc("Reprendre une classe de IUT Nord")).getByRole("button", { name: /^L2 Info/ }));
    // The count of the class left behind is gone at once.
    expect(etape(3).querySelector(".fin")!.textContent).toBe("À saisir");
    await screen.findByRole("heading", { level: 3 });
    await waitFor(() => expect(bouton("Continuer avec 0 étudiants").disabled).toBe(true));
    await utilisateur.click(bouton("Passer, je les saisirai plus tard"));

    expect(bouton("Créer le cours").disabled).toBe(true);
    expect(select("Classe rattachée").value).toBe(String(vide));
    await utilisateur.click(bouton("Annuler"));
    expect(etape(3).dataset.etat).toBe("active");
    await utilisateur.click(bouton("Passer, je les saisirai plus tard"));
    await utilisateur.click(etape(1));
    expect(barre().map((b) => [b[0], b[4]])).toEqual([
      ["active", false],
      ["avenir", true],
      ["avenir", true],
      ["avenir", true],
    ]);
    await utilisateur.click(
      within(bloc("Reprendre un établissement existant")).getByRole("button", { name: /^IUT Nord/ }),
    );
    await utilisateur.click(within(bloc("Reprendre une classe de IUT Nord")).getByRole("button", { name: /^L2 Info/ }));
    await utilisateur.click(bouton("Passer, je les saisirai plus tard"));
    await utilisateur.type(champ("Matière enseignée"), "Algo");
    await utilisateur.click(bouton("Créer le cours"));
    await waitFor(() => expect(lieu()).toMatch(/inscrits$/));
    const [cours] = await depots.cours.lister();
    expect([cours!.cours.classeId, cours!.nbInscrits]).toEqual([vide, 0]);
  });
});
