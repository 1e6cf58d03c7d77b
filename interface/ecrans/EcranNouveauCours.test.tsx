// @vitest-environment jsdom
import { cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { remplacerHorloge } from "@velmor/core/horloge";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
} from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficherEcran, aide, bloc, bouton, champ, lieu } from "../test/ecrans/ecransDeTest";

const pilote = utiliserPilote();

// The last day of January, local time, still belongs to the first semester.
beforeAll(() => remplacerHorloge(() => new Date(2026, 0, 31, 23, 30)));
afterAll(() => remplacerHorloge(null));
beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const select = (nom: string) => champ(nom) as unknown as HTMLSelectElement;
const options = (nom: string) => Array.from(select(nom).options).map((o) => o.textContent);
const boutonCreer = () =>
  bloc("Nouveau cours").parentElement!.querySelector<HTMLButtonElement>(":scope > div:last-child > .b.pri")!;
const enTetePlan = () => bloc("Plan de cours").querySelector("header .fin.num")!.textContent;
const avisPlan = () => bloc("Plan de cours").querySelector(".avis.attn");

// Two establishments; the first has a class of two active students and one
// who left, the second a class without students.
async function deuxEtablissements(depots: Depots) {
  const nord = await etablissementDeTest(depots, "IUT Nord");
  const sud = await etablissementDeTest(depots, "Lycée Sud");
  const l2 = await classeDeTest(depots, nord, "L2 Info");
  const [, , parti] = await etudiantsDeTest(depots, l2, ["Durand", "Martin", "Petit"]);
  await depots.etudiants.changerStatut(parti!, "abandon");
  const seconde = await classeDeTest(depots, sud, "Seconde");
  return { nord, sud, l2, seconde };
}

describe("EcranNouveauCours: the form", () => {
  it("the title and the starting values", async () => {
    const { depots } = await baseMigree(pilote);
    const { nord } = await deuxEtablissements(depots);
    await afficherEcran(depots, "/cours/nouveau");
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Nouveau cours");
    expect(document.activeElement).toBe(champ("Matière enseignée"));
    expect(options("Établissement")).toEqual(["IUT Nord", "Lycée Sud"]);
    expect(select("Établissement").value).toBe(String(nord));
    expect(options("Classe rattachée")).toEqual(["— choisir —", "L2 Info · Licence 2"]);
    expect(select("Classe rattachée").value).toBe("0");
    expect(aide("Classe rattachée").textContent).toBe("Le cours hérite des étudiants de la classe.");
    expect(champ("Semestre ou session").value).toBe("S1 2025-26");
    expect(champ("Volume horaire prévu").value).toBe("30");
    expect(options("Barème des notes")).toEqual(["/20", "/100", "/10"]);
    expect(select("Barème des notes").value).toBe("20");
    expect(champ("Points de présence maximum").value).toBe("5");
    expect(aide("Points de présence").textContent).toBe(
      "5 points sur 20, soit 25 % de la note. Modifiable à tout moment dans les réglages du cours.",
    );
    expect(enTetePlan()).toBe("0 h réparties sur 30 h");
    expect(screen.getAllByPlaceholderText("Titre du chapitre")).toHaveLength(1);
    expect(boutonCreer().textContent).toBe("Créer le cours");
    expect(boutonCreer().disabled).toBe(true);
    expect(bloc("Inscription des étudiants").querySelector("p.note")!.textContent).toBe(
      "Les … étudiants actifs de la classe seront inscrits. C'est le cas courant.",
    );
    expect(bloc("Partir d'un cours existant").querySelector("p.fin")!.textContent).toBe("Aucun cours pour l'instant.");
  });

  it("a chosen class: its active headcount in the help and the button; changing the establishment takes it away", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { sud, l2, seconde } = await deuxEtablissements(depots);
    // An archived class is not offered either.
    await base.execute("UPDATE classe SET archive = 1 WHERE id = ?", [seconde]);
    const utilisateur = await afficherEcran(depots, "/cours/nouveau");
    await utilisateur.type(champ("Matière enseignée"), "Réseaux");
    await utilisateur.selectOptions(select("Classe rattachée"), String(l2));
    expect(aide("Classe rattachée").textContent).toBe("2 étudiants actifs seront disponibles pour ce cours.");
    expect(boutonCreer().textContent).toBe("Créer le cours et inscrire 2 étudiants");
    expect(boutonCreer().disabled).toBe(false);
    expect(bloc("Inscription des étudiants").querySelector("p.note")!.textContent).toBe(
      "Les 2 étudiants actifs de la classe seront inscrits. C'est le cas courant.",
    );

    await utilisateur.selectOptions(select("Établissement"), String(sud));
    expect(options("Classe rattachée")).toEqual(["— choisir —"]);
    expect(select("Classe rattachée").value).toBe("0");
    const erreur = aide("Classe rattachée");
    expect([erreur.className, erreur.textContent]).toEqual([
      "aide err",
      "Cet établissement n'a aucune classe. Créez-la d'abord.",
    ]);
    const lien = screen.getByRole("link", { name: "Créer une classe pour cet établissement" });
    expect(lien.parentElement!.className).toBe("aide err");
    expect(boutonCreer().textContent).toBe("Créer le cours");
    expect(boutonCreer().disabled).toBe(true);
    await utilisateur.click(lien);
    expect(lieu()).toBe(`/classes/nouvelle?etab=${sud}`);
  });

  it.each([
    ["the class of the requested establishment", true],
    ["a class of another establishment", false],
  ])("`classe` naming %s: chosen %s", async (_cas, memeEtablissement) => {
    const { depots } = await baseMigree(pilote);
    const { nord, sud, l2 } = await deuxEtablissements(depots);
    await afficherEcran(depots, `/cours/nouveau?etab=${memeEtablissement ? nord : sud}&classe=${l2}`);
    expect(select("Classe rattachée").value).toBe(memeEtablissement ? String(l2) : "0");
  });

  it("creates the course: the subject trimmed, the parameters that differ from the defaults, the titled chapters, the class enrolled", async () => {
    const { depots } = await baseMigree(pilote);
    const { l2 } = await deuxEtablissements(depots);
    const utilisateur = await afficherEcran(depots, `/cours/nouveau?classe=${l2}`);
    await utilisateur.type(champ("Matière enseignée"), "  Réseaux ");
    await utilisateur.clear(champ("Semestre ou session"));
    await utilisateur.type(champ("Semestre ou session"), "Session de mai");
    await utilisateur.clear(champ("Volume horaire prévu"));
    await utilisateur.type(champ("Volume horaire prévu"), "24");
    await utilisateur.selectOptions(select("Barème des notes"), "100");
    fireEvent.change(champ("Points de présence maximum"), { target: { value: "6" } });
    await utilisateur.type(champ("Titre du chapitre 1"), " Couches ");
    await utilisateur.type(champ("Heures prévues du chapitre 1"), "4.5");
    await utilisateur.click(bouton("Ajouter un chapitre"));
    expect(champ("Heures prévues du chapitre 1").value).toBe("4,5");
    await utilisateur.type(champ("Heures prévues du chapitre 2"), "3");
    await utilisateur.click(bouton("Ajouter un chapitre"));
    await utilisateur.type(champ("Titre du chapitre 3"), "TCP");
    expect(enTetePlan()).toBe("7,5 h réparties sur 24 h");
    await utilisateur.click(boutonCreer());
    await waitFor(() => expect(lieu()).toMatch(/^\/cours\/\d+\/inscrits$/));
    const [resume] = await depots.cours.lister();
    expect(lieu()).toBe(`/cours/${resume!.cours.id}/inscrits`);
    const { cours } = resume!;
    expect([cours.matiere, cours.semestre, cours.volumeHorairePrevu, JSON.parse(cours.parametresJson)]).toEqual([
      "Réseaux",
      "Session de mai",
      24,
      { bareme: 100, presenceMax: 6 },
    ]);
    expect((await depots.chapitres.listerParCours(cours.id)).map((c) => [c.titre, c.heuresPrevues, c.ordre])).toEqual([
      ["Couches", 4.5, 1],
      ["TCP", 0, 2],
    ]);
    expect(resume!.nbInscrits).toBe(2);
    expect(useEtatApplication.getState().cours.map((r) => r.cours.id)).toEqual([cours.id]);
  });

  it("a scale of 20 and 5 points: an empty parameters object", async () => {
    const { depots } = await baseMigree(pilote);
    const { l2 } = await deuxEtablissements(depots);
    const utilisateur = await afficherEcran(depots, `/cours/nouveau?classe=${l2}`);
    await utilisateur.type(champ("Matière enseignée"), "Algo");
    await utilisateur.click(boutonCreer());
    await waitFor(() => expect(lieu()).toMatch(/inscrits$/));
    const [resume] = await depots.cours.lister();
    expect(resume!.cours.parametresJson).toBe("{}");
    expect(await depots.chapitres.listerParCours(resume!.cours.id)).toEqual([]);
  });

  it.each([
    [
      "5.5",
      "20",
      "5,5",
      "5,5 points sur 20, soit 28 % de la note. Modifiable à tout moment dans les réglages du cours.",
    ],
    [
      "0.5",
      "100",
      "0,5",
      "0,5 points sur 100, soit 1 % de la note. Modifiable à tout moment dans les réglages du cours.",
    ],
    ["8", "10", "8", "8 points sur 10, soit 80 % de la note. Modifiable à tout moment dans les réglages du cours."],
  ])("%s points out of %s", async (points, bareme, lu, texte) => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/cours/nouveau");
    fireEvent.change(champ("Points de présence maximum"), { target: { value: points } });
    await utilisateur.selectOptions(select("Barème des notes"), bareme);
    expect(aide("Points de présence").textContent).toBe(texte);
    expect(document.querySelector(".curseur > div.num")!.textContent).toBe(lu);
  });

  it.each([
    [["16", "16"], "32 h réparties sur 30 h", "Le plan dépasse le volume déclaré de 2 h."],
    [["15", "15"], "30 h réparties sur 30 h", null],
  ])("plan %j", async (heures, entete, avis) => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/cours/nouveau");
    await utilisateur.type(champ("Heures prévues du chapitre 1"), heures[0]!);
    await utilisateur.click(bouton("Ajouter un chapitre"));
    await utilisateur.type(champ("Heures prévues du chapitre 2"), heures[1]!);
    expect(enTetePlan()).toBe(entete);
    expect(avisPlan()?.textContent ?? null).toBe(avis);
    // The settings tab's "Total prévu" line is not the form's.
    expect(bloc("Plan de cours").querySelector(".corps > p.fin")).toBeNull();
  });

  it("removing a chapter renumbers the following ones, which keep their text", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/cours/nouveau");
    await utilisateur.type(champ("Titre du chapitre 1"), "Un");
    await utilisateur.click(bouton("Ajouter un chapitre"));
    await utilisateur.type(champ("Titre du chapitre 2"), "Deux");
    await utilisateur.click(bouton("Ajouter un chapitre"));
    await utilisateur.type(champ("Titre du chapitre 3"), "Trois");
    await utilisateur.click(bouton("Retirer le chapitre 1"));
    expect([champ("Titre du chapitre 1").value, champ("Titre du chapitre 2").value]).toEqual(["Deux", "Trois"]);
    expect(
      Array.from(bloc("Plan de cours").querySelectorAll(".corps > div > div.num.fin")).map((s) => s.textContent),
    ).toEqual(["1", "2"]);
  });

  it("hours with a decimal comma are read as numbers, totals included", async () => {
    const { depots } = await baseMigree(pilote);
    const { l2 } = await deuxEtablissements(depots);
    const utilisateur = await afficherEcran(depots, `/cours/nouveau?classe=${l2}`);
    await utilisateur.type(champ("Matière enseignée"), "Réseaux");
    await utilisateur.tripleClick(champ("Volume horaire prévu"));
    await utilisateur.keyboard("22,5");
    expect(champ("Volume horaire prévu").value).toBe("22,5");
    await utilisateur.type(champ("Titre du chapitre 1"), "Couches");
    await utilisateur.type(champ("Heures prévues du chapitre 1"), "4,5");
    await utilisateur.click(bouton("Ajouter un chapitre"));
    await utilisateur.type(champ("Titre du chapitre 2"), "TCP");
    await utilisateur.type(champ("Heures prévues du chapitre 2"), "19");
    expect(enTetePlan()).toBe("23,5 h réparties sur 22,5 h");
    expect(avisPlan()?.textContent).toBe("Le plan dépasse le volume déclaré de 1 h.");
    for (const nom of ["Volume horaire prévu", "Heures prévues du chapitre 1"]) {
      expect([champ(nom).type, champ(nom).inputMode]).toEqual(["text", "decimal"]);
    }
    await utilisateur.click(boutonCreer());
    await waitFor(() => expect(lieu()).toMatch(/^\/cours\/\d+\/inscrits$/));
    const [resume] = await depots.cours.lister();
    expect(resume!.cours.volumeHorairePrevu).toBe(22.5);
    expect((await depots.chapitres.listerParCours(resume!.cours.id)).map((c) => c.heuresPrevues)).toEqual([4.5, 19]);
  });

  it("unreadable hours say so by the field and block the creation", async () => {
    const { depots } = await baseMigree(pilote);
    const { l2 } = await deuxEtablissements(depots);
    const utilisateur = await afficherEcran(depots, `/cours/nouveau?classe=${l2}`);
    await utilisateur.type(champ("Matière enseignée"), "Réseaux");
    await utilisateur.type(champ("Volume horaire prévu"), " h");
    expect(aide("Volume horaire prévu").textContent).toBe("Nombre attendu, par exemple 4,5.");
    expect(champ("Volume horaire prévu").getAttribute("aria-invalid")).toBe("true");
    expect(boutonCreer().disabled).toBe(true);
    await utilisateur.type(champ("Volume horaire prévu"), "{backspace}{backspace}");
    expect(document.querySelector(".champ p.aide.err")).toBeNull();
    expect(boutonCreer().disabled).toBe(false);
    await utilisateur.type(champ("Heures prévues du chapitre 1"), "4h30");
    expect(bloc("Plan de cours").querySelector("p.aide.err")?.textContent).toBe("Nombre attendu, par exemple 4,5.");
    expect(champ("Heures prévues du chapitre 1").className).toBe("inp num err");
    expect(boutonCreer().disabled).toBe(true);
  });

  it("clearing the hour volume sets it to 0", async () => {
    const { depots } = await baseMigree(pilote);
    const utilisateur = await afficherEcran(depots, "/cours/nouveau");
    await utilisateur.clear(champ("Volume horaire prévu"));
    expect(champ("Volume horaire prévu").value).toBe("0");
    expect(enTetePlan()).toBe("0 h réparties sur 0 h");
  });

  it('"Choisir qui suit": the button says "Créer le cours" and no one is enrolled', async () => {
    const { depots } = await baseMigree(pilote);
    const { l2 } = await deuxEtablissements(depots);
    const utilisateur = await afficherEcran(depots, `/cours/nouveau?classe=${l2}`);
    await utilisateur.type(champ("Matière enseignée"), "Option");
    await utilisateur.click(bouton("Choisir qui suit"));
    expect(bouton("Choisir qui suit").getAttribute("aria-pressed")).toBe("true");
    expect(bouton("Toute la classe").getAttribute("aria-pressed")).toBe("false");
    expect(bloc("Inscription des étudiants").querySelector("p.note")!.textContent).toBe(
      "Vous cocherez les inscrits après la création — utile pour une option, un module au choix ou un groupe de TP.",
    );
    expect(boutonCreer().textContent).toBe("Créer le cours");
    await utilisateur.click(boutonCreer());
    await waitFor(() => expect(lieu()).toMatch(/inscrits$/));
    expect((await depots.cours.lister())[0]!.nbInscrits).toBe(0);
  });

  it('"Annuler" goes back to the classes without writing anything', async () => {
    const { depots } = await baseMigree(pilote);
    const { l2 } = await deuxEtablissements(depots);
    const utilisateur = await afficherEcran(depots, `/cours/nouveau?classe=${l2}`);
    await utilisateur.type(champ("Matière enseignée"), "Algo");
    await utilisateur.click(bouton("Annuler"));
    expect(lieu()).toBe("/classes");
    expect(await depots.cours.lister()).toEqual([]);
  });
});

describe("EcranNouveauCours: starting from an existing course", () => {
  it("the copy enrols every active student of the class, even if the source had only some of them", async () => {
    const { depots } = await baseMigree(pilote);
    const { l2 } = await deuxEtablissements(depots);
    const source = await coursDeTest(depots, l2, "Réseaux", { semestre: "S1 2025-26" });
    const [durand] = await depots.etudiants.listerParClasse(l2);
    await depots.cours.inscrire(source, durand!.id);
    const utilisateur = await afficherEcran(depots, "/cours/nouveau");
    const ligne = bloc("Partir d'un cours existant").querySelector<HTMLElement>("div.coche")!;
    expect(Array.from(ligne.querySelectorAll(":scope > div > div")).map((d) => d.textContent)).toEqual([
      "Réseaux",
      "S1 2025-26 · 24 h",
    ]);
    await utilisateur.click(within(ligne).getByRole("button", { name: "Dupliquer" }));
    await waitFor(() => expect(lieu()).toMatch(/inscrits$/));
    const copie = (await depots.cours.lister()).find((r) => r.cours.id !== source)!;
    expect(lieu()).toBe(`/cours/${copie.cours.id}/inscrits`);
    expect([copie.cours.semestre, copie.nbInscrits]).toEqual(["S2 2025-26", 2]);
  });

  it('a course gone in the meantime: "Cours introuvable."', async () => {
    const { depots } = await baseMigree(pilote);
    const { l2 } = await deuxEtablissements(depots);
    const source = await coursDeTest(depots, l2);
    const utilisateur = await afficherEcran(depots, "/cours/nouveau");
    await depots.cours.supprimer(source);
    await utilisateur.click(within(bloc("Partir d'un cours existant")).getByRole("button", { name: "Dupliquer" }));
    const avis = await screen.findByText(/^Échec de la création du cours/);
    expect(avis.textContent).toBe("Échec de la création du cours : Cours introuvable.");
    expect(lieu()).toBe("/cours/nouveau");
  });
});
