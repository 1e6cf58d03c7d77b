// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  verrouillerEcriture,
} from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { invisibles, nomsDifficiles } from "../test/donnees/nomsDifficiles";
import { utiliserPilote } from "../test/pilote";
import { afficherEcran, bouton, champ, lieu } from "../test/ecrans/ecransDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const lignes = () => Array.from(document.querySelectorAll<HTMLTableRowElement>("tbody tr"));
// Number, name, first name and registration number of each student row
// (the entry row, always last, is left out).
const tableau = () =>
  lignes()
    .slice(0, -1)
    .map((tr) =>
      Array.from(tr.querySelectorAll("td"))
        .slice(0, 4)
        .map((td) => td.textContent),
    );
const numeroSaisie = () => lignes().at(-1)!.querySelector("td")!.textContent;
const comptes = () => document.querySelector(".fin.num")!.textContent;
const ligneDe = (nom: string) => lignes().find((tr) => tr.querySelectorAll("td")[1]?.textContent === nom)!;
const avis = () => document.querySelector(".avis.attn")?.textContent ?? null;
const avisTous = () => Array.from(document.querySelectorAll(".avis.attn"), (a) => a.textContent);
const quaranteDeux = Array.from({ length: 42 }, (_, i) => `Nom${String(i + 1).padStart(2, "0")}`);

async function classeRemplie(depots: Depots, noms = ["Durand", "Martin"]) {
  const etablissement = await etablissementDeTest(depots, "IUT Nord");
  const classe = await classeDeTest(depots, etablissement, "L2 Info");
  const ids = await etudiantsDeTest(depots, classe, noms);
  return { etablissement, classe, ids };
}

async function afficherListe(depots: Depots, classe: number) {
  const utilisateur = await afficherEcran(depots, `/classes/${classe}/etudiants`);
  await waitFor(() => expect(document.querySelector("tbody")).not.toBeNull());
  return utilisateur;
}

describe("EcranEtudiantsClasse: the header", () => {
  it('establishment and year, the highlighted label, the choice of class and "Nouvelle classe"', async () => {
    const { depots } = await baseMigree(pilote);
    const { etablissement, classe } = await classeRemplie(depots);
    const autre = await classeDeTest(depots, etablissement, "B1 Web", "");
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    expect(document.querySelector(".lab")!.textContent).toBe("IUT Nord · 2025-2026");
    expect(screen.getByRole("heading", { level: 1 }).innerHTML).toBe('<span class="stab">L2 Info</span>');
    const choix = champ("Changer de classe") as unknown as HTMLSelectElement;
    expect(Array.from(choix.options).map((o) => o.textContent)).toEqual(["B1 Web", "L2 Info"]);
    expect(choix.value).toBe(String(classe));

    await utilisateur.selectOptions(choix, String(autre));
    expect(lieu()).toBe(`/classes/${autre}/etudiants`);
    await waitFor(() => expect(document.querySelector(".lab")!.textContent).toBe("IUT Nord · Licence 2"));
    await waitFor(() =>
      expect(screen.getByRole("heading", { level: 3 }).textContent).toBe("Aucun étudiant dans cette classe"),
    );
    expect(tableau()).toEqual([]);

    await utilisateur.click(bouton("Nouvelle classe"));
    expect(lieu()).toBe(`/classes/nouvelle?etab=${etablissement}`);
  });

  it("a class missing from the store: nothing", async () => {
    const { depots } = await baseMigree(pilote);
    await afficherEcran(depots, "/classes/999/etudiants");
    expect(document.querySelector("h1")).toBeNull();
    expect(document.querySelector("table")).toBeNull();
  });
});

describe("EditeurListeEtudiants", () => {
  it("an empty class: the empty state, the counts at zero and the number 01", async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    await afficherListe(depots, classe);
    const vide = document.querySelector("div.vide")!;
    expect(vide.querySelector("h3")!.textContent).toBe("Aucun étudiant dans cette classe");
    expect(vide.querySelector("p.note")!.textContent).toBe(
      "Collez la liste reçue par mail, ou saisissez-les un par un ci-dessous. Vous ne la retaperez plus jamais : elle servira à tous les cours de cette classe et se dupliquera au semestre suivant.",
    );
    expect(Array.from(document.querySelectorAll("th")).map((th) => th.textContent)).toEqual([
      "N°",
      "Nom",
      "Prénom",
      "Matricule",
      "Statut",
      "",
    ]);
    expect(comptes()).toBe("0 actifs · 0 abandons");
    expect(numeroSaisie()).toBe("01");
    expect(document.querySelector("p.fin")!.textContent).toBe(
      "La ligne du bas reste toujours disponible : tapez, ↵, la ligne se vide et le curseur revient au nom. Marquer « abandon » retire l'étudiant des calculs sans effacer son historique ; « Supprimer » efface tout (deux clics), et son numéro n'est jamais réattribué.",
    );
  });

  it('a first read that fails says so: no empty list, no counts, no "Aucun étudiant dans cette classe"', async () => {
    const { base, depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots, quaranteDeux);
    await useEtatApplication.getState().rafraichir(depots);
    await base.fermer();
    await afficherEcran(depots, `/classes/${classe}/etudiants`, { rafraichir: false });
    const alerte = await screen.findByRole("alert");
    expect(alerte.textContent).toBe(
      "Échec du chargement de la liste des étudiants : attempted to acquire a connection on a closed pool",
    );
    expect(document.querySelector("table")).toBeNull();
    expect(document.querySelector(".vide")).toBeNull();
    expect(document.body.textContent).not.toContain("actifs");
    expect(screen.queryByRole("button", { name: "Coller une liste" })).toBeNull();
  });

  it("the entry row: Enter adds trimmed, empties the row, puts the cursor back on the name and updates the store", async () => {
    const { depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const cours = await coursDeTest(depots, classe, "Réseaux");
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    expect(numeroSaisie()).toBe("03");
    await utilisateur.type(champ("Nom du nouvel étudiant"), "  Petit ");
    await utilisateur.tab();
    await utilisateur.keyboard(" Léa ");
    await utilisateur.type(champ("Matricule du nouvel étudiant"), " M-9 {Enter}");
    await waitFor(() => expect(tableau()).toHaveLength(3));
    expect(tableau()[2]).toEqual(["03", "Petit", "Léa", "M-9"]);
    expect([champ("Nom du nouvel étudiant").value, champ("Prénom du nouvel étudiant").value]).toEqual(["", ""]);
    expect(champ("Matricule du nouvel étudiant").value).toBe("");
    expect(numeroSaisie()).toBe("04");
    await waitFor(() => expect(document.activeElement).toBe(champ("Nom du nouvel étudiant")));
    expect(useEtatApplication.getState().effectifs.get(classe)).toBe(3);
    const [nouveau] = (await depots.etudiants.listerParClasse(classe)).slice(-1);
    expect(nouveau!.email).toBe("");
    // Enrolled at once in the running course of the class.
    const inscrits = await depots.cours.listerInscriptions(cours);
    expect(inscrits.find((l) => l.etudiant.id === nouveau!.id)?.inscrit).toBe(true);
  });

  it("the entry row stores pasted names composed, without the invisible marks at their ends", async () => {
    const { base, depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    const utilisateur = await afficherListe(depots, classe);
    const copie = (texte: string) => `\uFEFF${texte.normalize("NFD")}\u200B`;
    for (const [i, n] of nomsDifficiles.entries()) {
      await utilisateur.click(champ("Nom du nouvel étudiant"));
      await utilisateur.paste(copie(n.nom));
      await utilisateur.click(champ("Prénom du nouvel étudiant"));
      await utilisateur.paste(copie(n.prenom));
      await utilisateur.keyboard("{Enter}");
      await waitFor(() => expect(tableau()).toHaveLength(i + 1));
    }
    const stockes = await base.select<{ nom: string; prenom: string }>("SELECT nom, prenom FROM etudiant ORDER BY id");
    expect(stockes).toEqual(nomsDifficiles.map((n) => ({ nom: n.nom, prenom: n.prenom })));
    expect(JSON.stringify(stockes)).not.toMatch(invisibles);
    expect(tableau().map((l) => l.slice(1, 3))).toEqual(nomsDifficiles.map((n) => [n.nom, n.prenom]));
    // A name of invisible characters only is no name.
    await utilisateur.click(champ("Nom du nouvel étudiant"));
    await utilisateur.paste("\uFEFF \u200B");
    await utilisateur.keyboard("{Enter}");
    expect(await depots.etudiants.listerParClasse(classe)).toHaveLength(nomsDifficiles.length);
  });

  it('the "Ajouter" button adds too; an empty or blank name does nothing', async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    const utilisateur = await afficherListe(depots, classe);
    await utilisateur.type(champ("Nom du nouvel étudiant"), "   {Enter}");
    await utilisateur.click(screen.getByRole("button", { name: "Ajouter ↵" }));
    expect(await depots.etudiants.listerParClasse(classe)).toEqual([]);
    expect(avis()).toBeNull();
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Durand");
    await utilisateur.click(screen.getByRole("button", { name: "Ajouter ↵" }));
    await waitFor(() => expect(tableau()).toEqual([["01", "Durand", "", "—"]]));
    expect(document.querySelector("div.vide")).toBeNull();
  });

  it("the search: in the name, the first name or the registration number, ignoring case but not accents", async () => {
    const { depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots, ["Durand", "Élise", "Martin"]);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(3));
    const recherche = champ("Rechercher un étudiant");
    for (const [texte, noms] of [
      ["DUR", ["Durand"]],
      ["p-mar", ["Martin"]],
      ["m-élise", ["Élise"]],
      ["elise", []],
    ] as const) {
      await utilisateur.clear(recherche);
      await utilisateur.type(recherche, texte);
      expect(tableau().map((l) => l[1])).toEqual(noms);
    }
    // Nobody matches: only the entry row, no empty state.
    expect(lignes()).toHaveLength(1);
    expect(document.querySelector("div.vide")).toBeNull();
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Petit{Enter}");
    await waitFor(() => expect(numeroSaisie()).toBe("05"));
    expect(tableau()).toEqual([]);
    await utilisateur.clear(recherche);
    expect(tableau().map((l) => l[1])).toEqual(["Durand", "Élise", "Martin", "Petit"]);
  });

  it("editing: an empty name keeps the old one, an empty first name is saved, the e-mail does not change", async () => {
    const { depots } = await baseMigree(pilote);
    const { classe, ids } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    await utilisateur.click(within(ligneDe("Durand")).getByRole("button", { name: "Modifier" }));
    const ligne = lignes()[0]!;
    const [nom, prenom, matricule] = Array.from(ligne.querySelectorAll("input"));
    expect([nom!.value, prenom!.value, matricule!.value]).toEqual(["Durand", "P-Durand", "M-Durand"]);
    expect(matricule!.className).toBe("inp num");
    await utilisateur.clear(nom!);
    await utilisateur.type(nom!, "   ");
    await utilisateur.clear(prenom!);
    await utilisateur.clear(matricule!);
    await utilisateur.type(matricule!, " L2-01 {Enter}");
    await waitFor(() => expect(tableau()[0]).toEqual(["01", "Durand", "", "L2-01"]));
    expect(lignes()[0]!.querySelector("input")).toBeNull();
    const [durand] = await depots.etudiants.listerParClasse(classe);
    expect(durand).toMatchObject({
      id: ids[0],
      nom: "Durand",
      prenom: "",
      matricule: "L2-01",
      email: "Durand@ecole.fr",
    });
  });

  it("editing another row leaves the first one without saving it", async () => {
    const { depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    await utilisateur.click(within(ligneDe("Durand")).getByRole("button", { name: "Modifier" }));
    await utilisateur.type(lignes()[0]!.querySelector("input")!, "XX");
    await utilisateur.click(within(ligneDe("Martin")).getByRole("button", { name: "Modifier" }));
    expect(lignes()[0]!.querySelector("input")).toBeNull();
    await utilisateur.click(within(lignes()[1]!).getByRole("button", { name: "OK" }));
    await waitFor(() => expect(lignes()[1]!.querySelector("input")).toBeNull());
    expect(tableau().map((l) => l[1])).toEqual(["Durand", "Martin"]);
  });

  it('"Abandon" then "Réactiver": the faded row, the badge, the counts and the store', async () => {
    const { depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    expect(comptes()).toBe("2 actifs · 0 abandons");
    await utilisateur.click(within(ligneDe("Martin")).getByRole("button", { name: "Abandon" }));
    await waitFor(() => expect(comptes()).toBe("1 actifs · 1 abandons"));
    const martin = ligneDe("Martin");
    expect(martin.style.opacity).toBe("0.55");
    expect(martin.querySelector(".badge")!.className).toBe("badge gris");
    expect(martin.querySelector(".badge")!.textContent).toBe("Abandon");
    expect(ligneDe("Durand").querySelector(".badge")!.className).toBe("badge vert");
    await waitFor(() => expect(useEtatApplication.getState().effectifs.get(classe)).toBe(1));
    await utilisateur.click(within(martin).getByRole("button", { name: "Réactiver" }));
    await waitFor(() => expect(comptes()).toBe("2 actifs · 0 abandons"));
    expect(ligneDe("Martin").style.opacity).toBe("");
  });

  it("deleting takes two clicks; losing the focus disarms", async () => {
    const { depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    const supprimer = () => within(ligneDe("Durand")).getByRole("button", { name: /^(Supprimer|Confirmer \?)$/ });
    await utilisateur.click(supprimer());
    expect(supprimer().textContent).toBe("Confirmer ?");
    expect(supprimer().style.color).toBe("var(--rouge)");
    expect(await depots.etudiants.listerParClasse(classe)).toHaveLength(2);
    await utilisateur.click(champ("Rechercher un étudiant"));
    expect(supprimer().textContent).toBe("Supprimer");
    await utilisateur.click(supprimer());
    await utilisateur.click(supprimer());
    await waitFor(() => expect(tableau().map((l) => l[1])).toEqual(["Martin"]));
    expect((await depots.etudiants.listerParClasse(classe)).map((e) => e.nom)).toEqual(["Martin"]);
    await waitFor(() => expect(useEtatApplication.getState().effectifs.get(classe)).toBe(1));
  });

  it("the number of a deleted highest-numbered student is never given again", async () => {
    const { depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots, ["Durand", "Martin", "Petit"]);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(3));
    expect(numeroSaisie()).toBe("04");
    const supprimer = () => within(ligneDe("Petit")).getByRole("button", { name: /^(Supprimer|Confirmer \?)$/ });
    await utilisateur.click(supprimer());
    await utilisateur.click(supprimer());
    await waitFor(() => expect(tableau().map((l) => l[0])).toEqual(["01", "02"]));
    expect(numeroSaisie()).toBe("04");
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Leroy{Enter}");
    await waitFor(() => expect(tableau()).toHaveLength(3));
    expect(tableau()[2]).toEqual(["04", "Leroy", "", "—"]);
    expect(numeroSaisie()).toBe("05");
  });

  it("arming another row moves the confirmation", async () => {
    const { depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    await utilisateur.click(within(ligneDe("Durand")).getByRole("button", { name: "Supprimer" }));
    await utilisateur.click(within(ligneDe("Martin")).getByRole("button", { name: "Supprimer" }));
    expect(within(ligneDe("Durand")).queryByRole("button", { name: "Confirmer ?" })).toBeNull();
    expect(within(ligneDe("Martin")).getByRole("button", { name: "Confirmer ?" })).toBeTruthy();
  });

  it("a refused addition: the message, the entry row keeps its text; the next action clears the message", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    await base.execute("CREATE TRIGGER refus BEFORE INSERT ON etudiant BEGIN SELECT RAISE(ABORT, 'ajout refusé'); END");
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Petit{Enter}");
    await waitFor(() =>
      expect(avis()).toBe(
        "Échec de l'opération : La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) ajout refusé",
      ),
    );
    expect(champ("Nom du nouvel étudiant").value).toBe("Petit");
    expect(tableau()).toHaveLength(2);
    // Under the entry row, at the foot of the list, not after the help text.
    const notice = document.querySelector(".avis.attn")!;
    expect(notice.closest("tfoot")?.previousElementSibling?.lastElementChild).toBe(lignes().at(-1));
    expect(champ("Nom du nouvel étudiant").getAttribute("aria-describedby")).toBe(notice.id);
    await utilisateur.click(within(ligneDe("Martin")).getByRole("button", { name: "Abandon" }));
    await waitFor(() => expect(comptes()).toBe("1 actifs · 1 abandons"));
    expect(avis()).toBeNull();
    expect(champ("Nom du nouvel étudiant").hasAttribute("aria-describedby")).toBe(false);
  });

  it("a file another program holds: the French cause under the entry row, and the addition goes through once it is let go", async () => {
    const { chemin, depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    const liberer = await verrouillerEcriture(chemin);
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Petit{Enter}");
    await waitFor(() =>
      expect(document.querySelector("tfoot .avis.attn")?.textContent).toBe(
        "Échec de l'opération : Le fichier de données est occupé par un autre programme : réessayez dans un instant. Détail : error returned from database: (code: 5) database is locked",
      ),
    );
    expect(champ("Nom du nouvel étudiant").value).toBe("Petit");
    await liberer();
    await utilisateur.type(champ("Nom du nouvel étudiant"), "{Enter}");
    await waitFor(() => expect(tableau().map((l) => l[1])).toEqual(["Durand", "Martin", "Petit"]));
    expect(avis()).toBeNull();
  });

  it("a reload that fails after the write: the row emptied, the list from before and both notices", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    // The insert reads the next number with a plain MAX; the reload orders by
    // a column this view does not have.
    await base.execute("ALTER TABLE etudiant RENAME COLUMN statut TO etat");
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Petit{Enter}");
    const cause =
      "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such column: statut";
    await waitFor(() => expect(avisTous()).toHaveLength(2));
    expect(avisTous()).toEqual([
      `Le fichier de données ne peut plus être lu : ce qui est affiché date de la dernière lecture réussie. ${cause}`,
      `Échec de l'opération : ${cause}`,
    ]);
    expect(champ("Nom du nouvel étudiant").value).toBe("");
    expect(tableau().map((l) => l[1])).toEqual(["Durand", "Martin"]);
  });

  it("a class of 42 keeps its 42 students when the file can no longer be read, after a write or without one", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots, quaranteDeux);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(42));
    // The status is written; the reload fails on the next number's setting.
    await base.execute("ALTER TABLE reglage RENAME TO reglage_cache");
    await utilisateur.click(within(ligneDe("Nom07")).getByRole("button", { name: "Abandon" }));
    await waitFor(() => expect(screen.queryAllByRole("alert")).toHaveLength(1));
    expect(screen.getByRole("alert").textContent).toBe(
      "Le fichier de données ne peut plus être lu : ce qui est affiché date de la dernière lecture réussie. " +
        "La structure du fichier de données n'est pas celle qu'attend cette version de Velmor. Détail : error returned from database: (code: 1) no such table: reglage",
    );
    expect(tableau()).toHaveLength(42);
    expect(comptes()).toBe("42 actifs · 0 abandons");

    await base.fermer();
    await utilisateur.click(within(ligneDe("Nom08")).getByRole("button", { name: "Abandon" }));
    await waitFor(() =>
      expect(avisTous()).toContain("Échec de l'opération : attempted to acquire a connection on a closed pool"),
    );
    expect(tableau()).toHaveLength(42);
    expect(document.querySelector(".vide")).toBeNull();
  });
});
