// @vitest-environment jsdom
import { act, cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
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

describe("EcranEtudiantsClasse : l'en-tête", () => {
  it("établissement et année, le libellé surligné, le choix de la classe et « Nouvelle classe »", async () => {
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

  it("une classe absente du store : rien", async () => {
    const { depots } = await baseMigree(pilote);
    await afficherEcran(depots, "/classes/999/etudiants");
    expect(document.querySelector("h1")).toBeNull();
    expect(document.querySelector("table")).toBeNull();
  });
});

describe("EditeurListeEtudiants", () => {
  it("une classe vide : l'état vide, les comptes à zéro et le numéro 01", async () => {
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

  it("une première lecture qui échoue laisse la liste vide, sans message", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    await base.execute("ALTER TABLE etudiant RENAME COLUMN numero TO rang");
    let repondu = () => {};
    const fini = new Promise<void>((r) => (repondu = r));
    const etudiants = Object.create(depots.etudiants) as typeof depots.etudiants;
    etudiants.listerParClasse = (id) => depots.etudiants.listerParClasse(id).finally(repondu);
    await afficherEcran({ ...depots, etudiants }, `/classes/${classe}/etudiants`);
    await act(() => fini.catch(() => undefined));
    expect(tableau()).toEqual([]);
    expect(comptes()).toBe("0 actifs · 0 abandons");
    expect(avis()).toBeNull();
  });

  it("la ligne de saisie : Entrée ajoute sans blancs, vide la ligne, remet le curseur au nom et met le store à jour", async () => {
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

  it("le bouton « Ajouter » ajoute aussi; un nom vide ou blanc ne fait rien", async () => {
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

  it("la recherche : dans le nom, le prénom ou le matricule, sans la casse mais avec les accents", async () => {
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

  it("modifier : un nom vide garde l'ancien, un prénom vide s'enregistre, l'e-mail ne change pas", async () => {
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

  it("modifier une autre ligne quitte la première sans l'enregistrer", async () => {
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

  it("abandon puis réactivation : la ligne estompée, le badge, les comptes et le store", async () => {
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

  it("supprimer en deux clics; perdre le focus désarme", async () => {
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

  it("le numéro du plus haut étudiant supprimé n'est jamais redonné", async () => {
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

  it("armer une autre ligne déplace la confirmation", async () => {
    const { depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    await utilisateur.click(within(ligneDe("Durand")).getByRole("button", { name: "Supprimer" }));
    await utilisateur.click(within(ligneDe("Martin")).getByRole("button", { name: "Supprimer" }));
    expect(within(ligneDe("Durand")).queryByRole("button", { name: "Confirmer ?" })).toBeNull();
    expect(within(ligneDe("Martin")).getByRole("button", { name: "Confirmer ?" })).toBeTruthy();
  });

  it("un ajout refusé : le message, la ligne de saisie garde son texte; l'action suivante efface le message", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    await base.execute("CREATE TRIGGER refus BEFORE INSERT ON etudiant BEGIN SELECT RAISE(ABORT, 'ajout refusé'); END");
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Petit{Enter}");
    await waitFor(() =>
      expect(avis()).toBe("Échec de l'opération : error returned from database: (code: 1811) ajout refusé"),
    );
    expect(champ("Nom du nouvel étudiant").value).toBe("Petit");
    expect(tableau()).toHaveLength(2);
    await utilisateur.click(within(ligneDe("Martin")).getByRole("button", { name: "Abandon" }));
    await waitFor(() => expect(comptes()).toBe("1 actifs · 1 abandons"));
    expect(avis()).toBeNull();
  });

  it("un rechargement qui échoue après l'écriture : la ligne vidée, la liste d'avant et le message", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { classe } = await classeRemplie(depots);
    const utilisateur = await afficherListe(depots, classe);
    await waitFor(() => expect(tableau()).toHaveLength(2));
    // The insert reads the next number with a plain MAX; the reload orders by
    // a column this view does not have.
    await base.execute("ALTER TABLE etudiant RENAME COLUMN statut TO etat");
    await utilisateur.type(champ("Nom du nouvel étudiant"), "Petit{Enter}");
    await waitFor(() =>
      expect(avis()).toMatch(
        /^Échec de l'opération : error returned from database: \(code: 1\) no such column: statut$/,
      ),
    );
    expect(champ("Nom du nouvel étudiant").value).toBe("");
    expect(tableau().map((l) => l[1])).toEqual(["Durand", "Martin"]);
  });
});
