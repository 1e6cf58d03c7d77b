// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, classeDeTest, etablissementDeTest } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { invisibles, nomsDifficiles } from "../test/donnees/nomsDifficiles";
import { utiliserPilote } from "../test/pilote";
import { afficherEcran, champ } from "../test/ecrans/ecransDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const dialogue = () => screen.getByRole("dialog", { name: "Coller une liste d'étudiants" });
const dans = () => within(dialogue());
const ajouter = () => dans().getByRole("button", { name: /^Ajouter \d+ étudiants?$/ }) as HTMLButtonElement;
const lignesCollees = () =>
  Array.from(dialogue().querySelectorAll("tbody tr")).map((tr) => [
    tr.className,
    ...Array.from(tr.querySelectorAll("td")).map((td) => td.textContent),
  ]);
const bilan = () => dialogue().querySelector(".avis")!;
// The names of the class list's rows, the entry row left out.
const nomsAffiches = () =>
  Array.from(document.querySelectorAll("tbody tr"))
    .slice(0, -1)
    .map((tr) => tr.querySelectorAll("td")[1]!.textContent);

// A class holding an active Mvondo and an abandoned Keita.
async function classeAvecDeux(depots: Depots) {
  const classe = await classeDeTest(depots, await etablissementDeTest(depots), "L2 Info");
  const [, keita] = await depots.etudiants.creerPlusieurs(classe, [
    { nom: "Mvondo", prenom: "Claire", matricule: "", email: "" },
    { nom: "Keita", prenom: "Oumar", matricule: "", email: "" },
  ]);
  await depots.etudiants.changerStatut(keita!, "abandon");
  return classe;
}

async function ouvrir(depots: Depots, classe: number) {
  const utilisateur = await afficherEcran(depots, `/classes/${classe}/etudiants`);
  await waitFor(() => expect(document.querySelectorAll("tbody tr").length).toBeGreaterThan(0));
  await utilisateur.click(screen.getAllByRole("button", { name: "Coller une liste" })[0]!);
  return utilisateur;
}

async function coller(utilisateur: Awaited<ReturnType<typeof ouvrir>>, texte: string) {
  await utilisateur.click(champ("Liste brute"));
  await utilisateur.paste(texte);
}

describe("DialogueCollerListe", () => {
  it("the title, the subtitle, the field that has the focus and the button disabled without a line", async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots), "L2 Info");
    await ouvrir(depots, classe);
    expect(dialogue().querySelector("header p.note")!.textContent).toBe(
      "Vers L2 Info. Une ligne par étudiant — collez depuis un mail, un Word ou un PDF.",
    );
    expect(document.activeElement).toBe(champ("Liste brute"));
    expect(champ("Liste brute").className).toBe("inp mono");
    expect(champ("Liste brute").placeholder).toBe(
      "1. MVONDO Claire (L2-2601)\n2. KEITA Oumar\n3. FOFANA Awa\nESSOMBA Paul",
    );
    expect(dialogue().querySelector("p.aide")!.textContent).toBe(
      "La numérotation en tête de ligne et les matricules entre parenthèses sont reconnus et séparés.",
    );
    expect(ajouter().textContent).toBe("Ajouter 0 étudiant");
    expect(ajouter().disabled).toBe(true);
    expect(dialogue().querySelector("table")).toBeNull();
  });

  it("duplicates of the class (active or not) and of the list, blank lines counted, then the addition in order", async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeAvecDeux(depots);
    const utilisateur = await ouvrir(depots, classe);
    await coller(utilisateur, "1. MVONDO Claire\n\n3. FOFANA Awa (L2-2603)\nKEITA Oumar\nESSOMBA Paul\nFofana Awa");
    expect(lignesCollees()).toEqual([
      ["doublon", "1", "Mvondo", "Claire", "—", "Déjà là"],
      ["", "3", "Fofana", "Awa", "L2-2603", "Ignorer"],
      ["doublon", "4", "Keita", "Oumar", "—", "Déjà là"],
      ["", "5", "Essomba", "Paul", "—", "Ignorer"],
      ["doublon", "6", "Fofana", "Awa", "—", "Déjà là"],
    ]);
    expect(dialogue().querySelector(".badge")!.className).toBe("badge rouge");
    expect([bilan().className, bilan().textContent]).toEqual(["avis attn", "2 lignes retenues · 3 doublons écartés"]);
    expect(bilan().getAttribute("aria-live")).toBe("polite");
    expect(ajouter().textContent).toBe("Ajouter 2 étudiants");
    await utilisateur.click(ajouter());
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(
      (await depots.etudiants.listerParClasse(classe)).map((e) => [e.numero, e.nom, e.prenom, e.matricule, e.email]),
    ).toEqual([
      ["01", "Mvondo", "Claire", "", ""],
      ["02", "Keita", "Oumar", "", ""],
      ["03", "Fofana", "Awa", "L2-2603", ""],
      ["04", "Essomba", "Paul", "", ""],
    ]);
    await waitFor(() => expect(useEtatApplication.getState().effectifs.get(classe)).toBe(3));
    await waitFor(() => expect(document.querySelectorAll("tbody tr")).toHaveLength(5));
  });

  it("ignoring then restoring a line; the singular in the button and the summary", async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    const utilisateur = await ouvrir(depots, classe);
    await coller(utilisateur, "FOFANA Awa\nESSOMBA Paul");
    expect([bilan().className, bilan().textContent]).toEqual(["avis ok", "2 lignes retenues"]);
    await utilisateur.click(dans().getAllByRole("button", { name: "Ignorer" })[0]!);
    expect(lignesCollees()[0]).toEqual(["exclu", "1", "Fofana", "Awa", "—", "Rétablir"]);
    expect(bilan().textContent).toBe("1 ligne retenue · 1 ignorée");
    expect(ajouter().textContent).toBe("Ajouter 1 étudiant");
    await utilisateur.click(dans().getAllByRole("button", { name: "Ignorer" })[0]!);
    expect(bilan().textContent).toBe("0 ligne retenue · 2 ignorées");
    expect(ajouter().disabled).toBe(true);
    await utilisateur.click(dans().getAllByRole("button", { name: "Rétablir" })[0]!);
    expect(bilan().textContent).toBe("1 ligne retenue · 1 ignorée");
    expect(lignesCollees()[0]![0]).toBe("");
  });

  it("the first-name-then-name order parses the list again; a line without a first name is pointed out", async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    const utilisateur = await ouvrir(depots, classe);
    await coller(utilisateur, "Awa Fofana\nPaul");
    expect(dans().getByRole("button", { name: "Nom puis prénom" }).getAttribute("aria-pressed")).toBe("true");
    expect(lignesCollees().map((l) => l.slice(2, 4))).toEqual([
      ["Awa", "Fofana"],
      ["Paul", "—"],
    ]);
    expect(bilan().textContent).toBe(
      "2 lignes retenues · certaines lignes n'ont pas de prénom, vérifiez l'ordre détecté",
    );
    await utilisateur.click(dans().getByRole("button", { name: "Prénom puis nom" }));
    expect(dans().getByRole("button", { name: "Prénom puis nom" }).getAttribute("aria-pressed")).toBe("true");
    expect(lignesCollees().map((l) => l.slice(2, 4))[0]).toEqual(["Fofana", "Awa"]);
  });

  it('"Annuler" or Escape closes without writing anything, and reopening starts from scratch', async () => {
    const { depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    const utilisateur = await ouvrir(depots, classe);
    await coller(utilisateur, "FOFANA Awa");
    await utilisateur.click(dans().getByRole("button", { name: "Annuler" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    await utilisateur.click(screen.getAllByRole("button", { name: "Coller une liste" })[1]!);
    expect(champ("Liste brute").value).toBe("");
    await coller(utilisateur, "FOFANA Awa");
    await utilisateur.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(await depots.etudiants.listerParClasse(classe)).toEqual([]);
  });

  it("a refused addition: the dialog stays open with its text, the message under the table", async () => {
    const { base, depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    await base.execute(
      "CREATE TRIGGER refus BEFORE INSERT ON etudiant BEGIN SELECT RAISE(ABORT, 'liste refusée'); END",
    );
    const utilisateur = await ouvrir(depots, classe);
    await coller(utilisateur, "FOFANA Awa");
    await utilisateur.click(ajouter());
    await waitFor(() =>
      expect(document.querySelector(".avis.attn")?.textContent).toBe(
        "Échec de l'opération : La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) liste refusée",
      ),
    );
    expect(champ("Liste brute").value).toBe("FOFANA Awa");
  });

  it('names from everywhere: split, composed in the file, found by composed and decomposed searches, then "Déjà là" in either form', async () => {
    const { base, depots } = await baseMigree(pilote);
    const classe = await classeDeTest(depots, await etablissementDeTest(depots));
    // A student written decomposed by an older program: the file keeps it so.
    await base.execute(
      "INSERT INTO etudiant (classe_id, numero, nom, prenom, matricule, email) VALUES (?, '01', ?, ?, '', '')",
      [classe, "Be\u0301ranger", "E\u0301lodie"],
    );
    const utilisateur = await ouvrir(depots, classe);
    await coller(utilisateur, [...nomsDifficiles.map((n) => n.ligne), "\u00C9lodie B\u00C9RANGER"].join("\n"));
    expect(lignesCollees()).toEqual([
      ...nomsDifficiles.map((n, i) => ["", String(i + 1), n.nom, n.prenom, "—", "Ignorer"]),
      ["doublon", String(nomsDifficiles.length + 1), "B\u00E9ranger", "\u00C9lodie", "—", "Déjà là"],
    ]);
    await utilisateur.click(ajouter());
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    const stockes = await base.select<{ nom: string; prenom: string }>("SELECT nom, prenom FROM etudiant ORDER BY id");
    expect(stockes).toEqual([
      { nom: "Be\u0301ranger", prenom: "E\u0301lodie" },
      ...nomsDifficiles.map((n) => ({ nom: n.nom, prenom: n.prenom })),
    ]);
    expect(JSON.stringify(stockes)).not.toMatch(invisibles);

    await waitFor(() => expect(nomsAffiches()).toHaveLength(nomsDifficiles.length + 1));
    const recherche = champ("Rechercher un étudiant");
    for (const n of [...nomsDifficiles, { nom: "Be\u0301ranger", recherches: ["\u00C9lodie", "B\u00C9RANGER"] }]) {
      for (const texte of n.recherches) {
        await utilisateur.clear(recherche);
        await utilisateur.paste(texte);
        expect([texte, nomsAffiches()]).toEqual([texte, [n.nom]]);
      }
    }
    await utilisateur.clear(recherche);

    // Pasted again, decomposed or composed, every line is already there.
    await utilisateur.click(screen.getAllByRole("button", { name: "Coller une liste" })[0]!);
    const lignes = nomsDifficiles.map((n) => n.ligne);
    await coller(
      utilisateur,
      [...lignes.map((l) => l.normalize("NFD")), ...lignes.map((l) => l.normalize("NFC"))].join("\n"),
    );
    expect(lignesCollees().map((l) => l.at(-1))).toEqual(lignes.flatMap(() => ["Déjà là", "Déjà là"]));
    expect(ajouter().disabled).toBe(true);
  });
});
