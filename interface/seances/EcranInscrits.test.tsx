// @vitest-environment jsdom
import { act, cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, classeDeTest, compter, etudiantsDeTest, seanceDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficher, bloc, bouton, coursAvecClasse, observerLectures } from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const principal = () => bloc("Inscrits \u00b7 Réseaux");
const rangs = () =>
  within(principal())
    .getAllByRole("checkbox")
    .map((c) => [
      c.getAttribute("aria-checked"),
      Array.from(c.children)
        .slice(1)
        .map((e) => e.textContent)
        .join("|"),
    ]);
const compteur = () => principal().querySelector("header .num")!.textContent;
const recapitulatif = () =>
  Array.from(bloc("Récapitulatif").querySelectorAll(".corps > div > div")).map((d) => d.lastElementChild!.textContent);
const rang = (nom: string) => within(principal()).getByRole("checkbox", { name: new RegExp(`${nom} P-${nom}`) });
const nbInscritsStore = (coursId: number) =>
  useEtatApplication.getState().cours.find((r) => r.cours.id === coursId)!.nbInscrits;

async function coursPret(noms = ["Ana", "Ben", "Cyr"]) {
  const { base, depots } = await baseMigree(pilote);
  const c = await coursAvecClasse(depots, noms);
  return { base, depots, ...c };
}

async function ouvrir(p: Awaited<ReturnType<typeof coursPret>>) {
  const utilisateur = await afficher(p.depots, `/cours/${p.cours}/inscrits`);
  await screen.findByRole("heading", { level: 1 });
  return utilisateur;
}

describe("EcranInscrits", () => {
  it("a whole class enrolled: the checked rows, the count and the summary", async () => {
    const p = await coursPret();
    await ouvrir(p);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Réseaux");
    expect(document.querySelector("h1")!.previousElementSibling!.textContent).toBe(
      "IUT Nord \u00b7 L2 Info \u00b7 S1 2025-26",
    );
    expect(compteur()).toBe("3 sur 3");
    expect(rangs()).toEqual([
      ["true", "01|Ana P-Ana"],
      ["true", "02|Ben P-Ben"],
      ["true", "03|Cyr P-Cyr"],
    ]);
    expect(recapitulatif()).toEqual(["L2 Info", "3", "3", "3"]);
    expect(principal().querySelector(".corps > p.fin")!.textContent).toBe(
      "Décocher un étudiant le retire de l'appel, des notes et des exports de ce cours seulement. Il reste dans la classe et dans les autres matières que vous lui donnez.",
    );
    expect(bloc("Pourquoi cet écran").textContent).toBe(
      "Pourquoi cet écranLa classe et le cours ne se recouvrent pas toujours : un module au choix, un groupe de TP dédoublé, un redoublant qui suit une seule matière avec la promotion du dessous. Par défaut tout le monde est inscrit — cet écran n'est là que pour les exceptions.",
    );
  });

  it("a click unenrols or enrols, so does the keyboard; the store follows", async () => {
    const p = await coursPret();
    const utilisateur = await ouvrir(p);
    await utilisateur.click(rang("Ben"));
    await waitFor(() => expect(compteur()).toBe("2 sur 3"));
    expect(rang("Ben").getAttribute("aria-checked")).toBe("false");
    await waitFor(() => expect(nbInscritsStore(p.cours)).toBe(2));
    rang("Ben").focus();
    await utilisateur.keyboard(" ");
    await waitFor(() => expect(compteur()).toBe("3 sur 3"));
    await waitFor(() => expect(nbInscritsStore(p.cours)).toBe(3));
  });

  it('a student who dropped out can be checked again; "Tout inscrire" keeps only the active students of the class', async () => {
    const p = await coursPret();
    const [, , cyr] = p.etudiants as [number, number, number];
    const [zoe] = await etudiantsDeTest(p.depots, await classeDeTest(p.depots, p.etablissement, "L3 Math"), ["Zoe"]);
    await p.depots.cours.inscrire(p.cours, zoe!);
    await p.depots.etudiants.changerStatut(cyr, "abandon");
    await p.depots.cours.desinscrire(p.cours, cyr);
    const utilisateur = await ouvrir(p);
    expect(rangs()).toEqual([
      ["true", "01|Ana P-Ana"],
      ["true", "02|Ben P-Ben"],
      ["false", "03|Cyr P-Cyr|Abandon"],
      ["true", "01|Zoe P-Zoe|L3 Math"],
    ]);
    expect(within(principal()).getByText("L3 Math").className).toBe("badge bleu");
    expect(compteur()).toBe("3 sur 4");
    expect(recapitulatif()).toEqual(["L2 Info", "3", "3", "2"]);

    await utilisateur.click(rang("Cyr"));
    await waitFor(() => expect(rang("Cyr").getAttribute("aria-checked")).toBe("true"));
    await utilisateur.click(bouton("Tout inscrire"));
    await waitFor(() => expect(compteur()).toBe("2 sur 3"));
    expect(rangs().map(([coche]) => coche)).toEqual(["true", "true", "false"]);
  });

  it('"Tout retirer" leaves no one, and keeps the roll-call marks', async () => {
    const p = await coursPret();
    const seance = await seanceDeTest(p.depots, p.cours, {}, "brouillon");
    await p.depots.presences.enregistrerAppel(seance, [{ etudiantId: p.etudiants[0]!, statut: "absent" }]);
    const utilisateur = await ouvrir(p);
    await utilisateur.click(bouton("Tout retirer"));
    await waitFor(() => expect(compteur()).toBe("0 sur 3"));
    expect(rangs().map(([coche]) => coche)).toEqual(["false", "false", "false"]);
    expect(recapitulatif()).toEqual(["L2 Info", "3", "0", "3"]);
    expect(await compter(p.base, "presence")).toBe(1);
  });

  it('"Tout inscrire" on a class without active students leaves no one', async () => {
    const p = await coursPret(["Ana"]);
    await p.depots.etudiants.changerStatut(p.etudiants[0]!, "abandon");
    const utilisateur = await ouvrir(p);
    expect(compteur()).toBe("1 sur 1");
    await utilisateur.click(bouton("Tout inscrire"));
    await waitFor(() => expect(compteur()).toBe("0 sur 1"));
  });

  it("the dialog offers the unenrolled students of other classes, and adds them", async () => {
    const p = await coursPret(["Ana"]);
    const l3 = await classeDeTest(p.depots, p.etablissement, "L3 Math");
    const [, , lea] = await etudiantsDeTest(p.depots, l3, ["Zed", "Yan", "Lea"]);
    const b1 = await classeDeTest(p.depots, p.etablissement, "B1 Web");
    await etudiantsDeTest(p.depots, b1, ["Bob"]);
    await classeDeTest(p.depots, p.etablissement, "Vide");
    await p.depots.cours.inscrire(p.cours, lea!);
    const utilisateur = await ouvrir(p);

    await utilisateur.click(bouton("Ajouter un étudiant d'une autre classe"));
    const dialogue = within(await screen.findByRole("dialog", { name: "Ajouter un étudiant d'une autre classe" }));
    expect(
      dialogue.getByText(
        "Redoublant, auditeur libre, étudiant d'un autre groupe. Il apparaîtra dans ce cours uniquement.",
      ),
    ).toBeTruthy();
    // The store's classes are ordered by label.
    expect(dialogue.getAllByRole("checkbox").map((c) => c.textContent)).toEqual([
      "Bob P-BobB1 Web",
      "Zed P-ZedL3 Math",
      "Yan P-YanL3 Math",
    ]);
    const ajouter = () => dialogue.getByRole("button", { name: /^Ajouter/ }) as HTMLButtonElement;
    expect([ajouter().textContent, ajouter().disabled]).toEqual(["Ajouter", true]);
    await utilisateur.click(dialogue.getByRole("checkbox", { name: /Zed/ }));
    expect(document.activeElement).toBe(dialogue.getByRole("checkbox", { name: /Zed/ }));
    expect(ajouter().textContent).toBe("Ajouter 1 étudiant");
    await utilisateur.click(dialogue.getByRole("checkbox", { name: /Bob/ }));
    expect(ajouter().textContent).toBe("Ajouter 2 étudiants");
    await utilisateur.click(dialogue.getByRole("checkbox", { name: /Bob/ }));
    await utilisateur.click(dialogue.getByRole("checkbox", { name: /Yan/ }));
    await utilisateur.click(ajouter());

    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await waitFor(() => expect(compteur()).toBe("4 sur 4"));
    expect(rangs()).toEqual([
      ["true", "01|Ana P-Ana"],
      ["true", "01|Zed P-Zed|L3 Math"],
      ["true", "02|Yan P-Yan|L3 Math"],
      ["true", "03|Lea P-Lea|L3 Math"],
    ]);
  });

  it("two classes with the same label are told apart by their year, in the dialog as on the badges", async () => {
    const p = await coursPret(["Ana"]);
    const sio = await classeDeTest(p.depots, p.etablissement, "BTS SIO 1", "2025-2026");
    const [martin] = await etudiantsDeTest(p.depots, sio, ["Martin"]);
    const sioSuivante = await classeDeTest(p.depots, p.etablissement, "BTS SIO 1", "2026-2027");
    await etudiantsDeTest(p.depots, sioSuivante, ["Moreau"]);
    await p.depots.cours.inscrire(p.cours, martin!);
    const utilisateur = await ouvrir(p);
    expect(rangs()[1]).toEqual(["true", "01|Martin P-Martin|BTS SIO 1 \u00b7 2025-2026"]);
    await utilisateur.click(bouton("Ajouter un étudiant d'une autre classe"));
    const dialogue = within(await screen.findByRole("dialog"));
    expect(dialogue.getAllByRole("checkbox").map((c) => c.textContent)).toEqual([
      "Moreau P-MoreauBTS SIO 1 \u00b7 2026-2027",
    ]);
  });

  it("the search filters by surname, first name or class; a check hidden by the search is still counted", async () => {
    const p = await coursPret(["Ana"]);
    const l3 = await classeDeTest(p.depots, p.etablissement, "L3 Math");
    await etudiantsDeTest(p.depots, l3, ["Martin", "Éloi", "Durand"]);
    const b1 = await classeDeTest(p.depots, p.etablissement, "B1 Web");
    await etudiantsDeTest(p.depots, b1, ["Mara"]);
    const utilisateur = await ouvrir(p);
    await utilisateur.click(bouton("Ajouter un étudiant d'une autre classe"));
    const dialogue = within(await screen.findByRole("dialog"));
    const recherche = dialogue.getByLabelText("Rechercher un étudiant") as HTMLInputElement;
    expect(document.activeElement).toBe(recherche);
    const noms = () => dialogue.queryAllByRole("checkbox").map((c) => c.querySelector("span > span")!.textContent);
    expect(noms()).toEqual(["Mara", "Martin", "Éloi", "Durand"]);

    for (const [texte, attendus] of [
      ["MAR", ["Mara", "Martin"]],
      ["p-dur", ["Durand"]],
      ["web", ["Mara"]],
      ["éloi", ["Éloi"]],
      // Accents are kept: "eloi" is not "Éloi".
      ["eloi", []],
      ["  ", ["Mara", "Martin", "Éloi", "Durand"]],
    ] as const) {
      await utilisateur.clear(recherche);
      await utilisateur.type(recherche, texte);
      expect([texte, noms()]).toEqual([texte, attendus]);
      expect(dialogue.queryByText("Aucun étudiant ne correspond à cette recherche.") !== null).toBe(
        attendus.length === 0,
      );
    }

    await utilisateur.clear(recherche);
    await utilisateur.type(recherche, "martin");
    await utilisateur.click(dialogue.getByRole("checkbox", { name: /Martin/ }));
    await utilisateur.clear(recherche);
    await utilisateur.type(recherche, "Mara");
    await utilisateur.click(dialogue.getByRole("checkbox", { name: /Mara/ }));
    await utilisateur.click(dialogue.getByRole("button", { name: "Ajouter 2 étudiants" }));
    await waitFor(() => expect(compteur()).toBe("3 sur 3"));
  });

  it('without another class: the note, "Ajouter" disabled, "Annuler" closes', async () => {
    const p = await coursPret(["Ana"]);
    const utilisateur = await ouvrir(p);
    await utilisateur.click(bouton("Ajouter un étudiant d'une autre classe"));
    const dialogue = within(await screen.findByRole("dialog"));
    expect(dialogue.getByText("Aucune autre classe ne contient d'étudiants pour l'instant.")).toBeTruthy();
    expect((dialogue.getByRole("button", { name: "Ajouter" }) as HTMLButtonElement).disabled).toBe(true);
    await utilisateur.click(dialogue.getByRole("button", { name: "Annuler" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("a refused enrolment is reported, and the row stays as it was", async () => {
    const p = await coursPret(["Ana"]);
    const utilisateur = await ouvrir(p);
    await utilisateur.click(rang("Ana"));
    await waitFor(() => expect(compteur()).toBe("0 sur 1"));
    await p.base.execute(
      "CREATE TRIGGER refus BEFORE INSERT ON inscription BEGIN SELECT RAISE(ABORT, 'refus de test'); END",
    );
    await utilisateur.click(rang("Ana"));
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Échec de la modification des inscriptions : La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) refus de test",
    );
    expect(rang("Ana").getAttribute("aria-checked")).toBe("false");
    await p.base.execute("DROP TRIGGER refus");
    await utilisateur.click(rang("Ana"));
    await waitFor(() => expect(compteur()).toBe("1 sur 1"));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("a reload that fails after the write keeps the rows as last read, under the notice", async () => {
    const p = await coursPret(["Ana", "Ben"]);
    const utilisateur = await ouvrir(p);
    // The enrolment is written; reading the course back needs its school.
    await p.base.execute("ALTER TABLE etablissement RENAME TO etablissement_cache");
    await utilisateur.click(rang("Ben"));
    await waitFor(() => expect(screen.queryAllByRole("alert")).toHaveLength(2));
    const cause =
      "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: etablissement";
    expect(screen.getAllByRole("alert").map((a) => a.textContent)).toEqual([
      `Le fichier de données ne peut plus être lu : ce qui est affiché date de la dernière lecture réussie. ${cause}`,
      `Échec de la modification des inscriptions : ${cause}`,
    ]);
    expect(rangs()).toEqual([
      ["true", "01|Ana P-Ana"],
      ["true", "02|Ben P-Ben"],
    ]);
    expect(await compter(p.base, "inscription")).toBe(1);
  });

  it("a refused addition leaves the dialog open with the message", async () => {
    const p = await coursPret(["Ana"]);
    await etudiantsDeTest(p.depots, await classeDeTest(p.depots, p.etablissement, "L3 Math"), ["Zoe"]);
    const utilisateur = await ouvrir(p);
    await p.base.execute(
      "CREATE TRIGGER refus BEFORE INSERT ON inscription BEGIN SELECT RAISE(ABORT, 'refus de test'); END",
    );
    await utilisateur.click(bouton("Ajouter un étudiant d'une autre classe"));
    const dialogue = within(await screen.findByRole("dialog"));
    await utilisateur.click(dialogue.getByRole("checkbox", { name: /Zoe/ }));
    await utilisateur.click(dialogue.getByRole("button", { name: "Ajouter 1 étudiant" }));
    expect((await dialogue.findByRole("alert")).textContent).toBe(
      "Échec de la modification des inscriptions : La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) refus de test",
    );
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(compteur()).toBe("1 sur 1");
  });

  it("an unknown course leaves the screen empty", async () => {
    const p = await coursPret(["Ana"]);
    const { depots, repondu } = observerLectures(p.depots, [
      ["cours", "obtenir"],
      ["cours", "listerInscriptions"],
    ]);
    await afficher(depots, "/cours/999/inscrits");
    await repondu;
    await act(async () => {});
    expect(document.querySelector("h1, section, button")).toBeNull();
  });
});
