// @vitest-environment jsdom
import { act, cleanup, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { StatutSeance } from "@velmor/core/modeles";
import { classeDeTest, etudiantsDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { appelPret as preparer, ouvrirAppel as ouvrir, tuile, tuiles } from "../test/seances/appelDeTest";
import {
  afficher,
  bloc,
  bouton,
  lecturesAppel,
  lieu,
  observerLectures,
  questionSortie,
  quitterSansEnregistrer,
  rester,
  statutsStockes,
} from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const etatTuiles = () => tuiles().map((t) => [t.getAttribute("aria-label"), t.dataset.st]);
const compte = () => document.querySelector("[aria-live='polite']")!.textContent;
const appelPret = (noms?: string[], statut?: StatutSeance) => preparer(pilote, noms, statut);

describe("EcranAppel", () => {
  it("calls the active enrolled students in order, with their stored mark or as present", async () => {
    const p = await appelPret(["Ana", "Ben", "Cyr", "Dan"]);
    const [, ben, cyr, dan] = p.etudiants as [number, number, number, number];
    const autre = await classeDeTest(p.depots, p.etablissement, "L3 Math");
    const [eva] = await etudiantsDeTest(p.depots, autre, ["Eva"]);
    await p.depots.cours.inscrire(p.cours, eva!);
    await p.depots.presences.enregistrerAppel(p.seance, [
      { etudiantId: ben, statut: "absent" },
      { etudiantId: cyr, statut: "retard" },
      { etudiantId: dan, statut: "justifie" },
    ]);
    await p.depots.etudiants.changerStatut(cyr, "abandon");
    await p.depots.cours.desinscrire(p.cours, dan);

    await ouvrir(p);

    expect(bloc("Appel \u00b7 Réseaux \u00b7 L2 Info \u00b7 lun. 6 oct.")).toBeTruthy();
    expect(etatTuiles()).toEqual([
      ["P-Ana Ana, Présent", "P"],
      ["P-Ben Ben, Absent", "A"],
      ["P-Eva Eva, Présent", "P"],
    ]);
    const premiere = tuiles()[0]!;
    expect(premiere.title).toBe("P-Ana Ana");
    expect(premiere.querySelector(".no")!.textContent).toBe("01");
    expect(premiere.querySelector(".nm")!.textContent).toBe("Ana");
    expect(premiere.querySelector(".pn")!.textContent).toBe("P-Ana");
    expect(premiere.querySelector(".mk")!.textContent).toBe("Prés");
    expect(premiere.querySelector(".sol")).toBeNull();
    const ligne = document.querySelector("[aria-live='polite']")!.parentElement!;
    expect(Array.from(ligne.children).map((e) => e.textContent)).toEqual([
      "2",
      "/ 3",
      "présents",
      "Un clic fait défiler présent \u2192 absent \u2192 retard \u2192 justifié. Clic droit : bonus ou malus.",
    ]);
    expect(document.querySelector(".grille")!.className).toBe("grille bureau");
  });

  it('a click cycles the statuses, four come back to the first; "Tout présent" sets everyone back to present', async () => {
    const p = await appelPret(["Ana", "Ben"]);
    const utilisateur = await ouvrir(p);
    const vus: (string | undefined)[] = [];
    for (let i = 0; i < 4; i++) {
      await utilisateur.click(tuile("Ana"));
      vus.push(tuile("Ana").dataset.st);
    }
    expect(vus).toEqual(["A", "R", "J", "P"]);
    expect(tuile("Ana").querySelector(".mk")!.textContent).toBe("Prés");
    await utilisateur.click(tuile("Ben"));
    expect(compte()).toBe("1");
    await utilisateur.click(tuile("Ben"));
    expect(tuile("Ben").getAttribute("aria-label")).toBe("P-Ben Ben, Retard");
    expect(compte()).toBe("2");
    await utilisateur.click(tuile("Ben"));
    expect(compte()).toBe("1");
    await utilisateur.click(bouton("Tout présent"));
    expect(etatTuiles().map(([, st]) => st)).toEqual(["P", "P"]);
    expect(await statutsStockes(p.depots, p.seance)).toEqual({});
  });

  it("counts the late with the present: 20 present, 3 late, 2 absent make 23 / 25", async () => {
    const noms = Array.from({ length: 25 }, (_, i) => `E${String(i).padStart(2, "0")}`);
    const p = await appelPret(noms);
    const statuts = p.etudiants.map(
      (id, i) => ({ etudiantId: id, statut: i < 20 ? "present" : i < 23 ? "retard" : "absent" }) as const,
    );
    await p.depots.presences.enregistrerAppel(p.seance, statuts);
    await ouvrir(p);
    expect(compte()).toBe("23");
    expect(document.querySelector("[aria-live='polite'] + div")!.textContent).toBe("/ 25");
  });

  it.each([
    [36, "grille bureau"],
    [37, "grille bureau compacte"],
  ])("%i students give the `%s` grid", async (n, classe) => {
    const p = await appelPret(Array.from({ length: n }, (_, i) => `N${i}`));
    await ouvrir(p);
    expect(tuiles()).toHaveLength(n);
    expect(tuiles().at(-1)!.parentElement!.getAttribute("aria-posinset")).toBe(String(n));
    expect(tuiles()[0]!.parentElement!.getAttribute("aria-setsize")).toBe(String(n));
    expect(document.querySelector(".grille")!.className).toBe(classe);
  });

  it("without active enrolled students: the empty state, its two ways out, and no validation button", async () => {
    const p = await appelPret(["Ana"]);
    await p.depots.etudiants.changerStatut(p.etudiants[0]!, "abandon");
    const utilisateur = await afficher(p.depots, `/cours/${p.cours}/appel/${p.seance}`);
    expect((await screen.findByRole("heading", { level: 3 })).textContent).toBe("Aucun étudiant inscrit à ce cours");
    expect(document.querySelector(".vide p.note")!.textContent).toBe(
      "Ajoutez les étudiants à la classe (collage de liste) ou vérifiez les inscrits du cours, puis revenez faire l'appel.",
    );
    expect(screen.queryByRole("button", { name: "Valider et ouvrir la fiche de séance" })).toBeNull();
    expect(bouton("Ouvrir la classe").className).toBe("b pri");
    expect(bouton("Gérer les inscrits").className).toBe("b sec");
    await utilisateur.click(bouton("Gérer les inscrits"));
    expect(lieu()).toBe(`/cours/${p.cours}/inscrits`);
  });

  it('"Ouvrir la classe" leads to the list of the course\'s class', async () => {
    const p = await appelPret([]);
    const utilisateur = await afficher(p.depots, `/cours/${p.cours}/appel/${p.seance}`);
    await utilisateur.click(await screen.findByRole("button", { name: "Ouvrir la classe" }));
    expect(lieu()).toBe(`/classes/${p.classe}/etudiants`);
  });

  it.each([
    ["an archived course", "archive"],
    ["an unknown session", "seance"],
    ["a session of another course", "autre"],
  ])("shows nothing for %s", async (_nom, cas) => {
    const p = await appelPret(["Ana"]);
    let chemin = `/cours/${p.cours}/appel/${p.seance}`;
    if (cas === "archive") await p.depots.cours.archiver(p.cours);
    if (cas === "seance") chemin = `/cours/${p.cours}/appel/inconnue`;
    if (cas === "autre") {
      const autre = await p.depots.cours.creer({
        classeId: p.classe,
        matiere: "Algo",
        semestre: "S1 2025-26",
        volumeHorairePrevu: 10,
        parametres: {},
        chapitres: [],
        inscrireTous: true,
      });
      chemin = `/cours/${autre}/appel/${p.seance}`;
    }
    const { depots, repondu } = observerLectures(p.depots, lecturesAppel);
    await afficher(depots, chemin);
    await repondu;
    await act(async () => {});
    expect(document.querySelector("main, section, button")).toBeNull();
  });

  it.each([
    { cas: "without a click", clics: 0 },
    { cas: "after four clicks back to the loaded status", clics: 4 },
  ])('"Fermer" $cas goes back to the class log on the session at once, without writing anything', async ({ clics }) => {
    const p = await appelPret(["Ana"]);
    const utilisateur = await ouvrir(p);
    for (let i = 0; i < clics; i++) await utilisateur.click(tuile("Ana"));
    await utilisateur.click(bouton("Fermer"));
    expect([questionSortie(), lieu()]).toEqual([null, `/cours/${p.cours}/seances?sel=${p.seance}`]);
    expect(await statutsStockes(p.depots, p.seance)).toEqual({});
    expect((await p.depots.seances.obtenir(p.seance))!.statut).toBe("prevue");
  });

  const noter = async (utilisateur: Awaited<ReturnType<typeof ouvrir>>, nom: string) => {
    await utilisateur.pointer({ keys: "[MouseRight]", target: tuile(nom) });
    await utilisateur.click(within(screen.getByRole("dialog")).getByRole("button", { name: "+0,25" }));
    await utilisateur.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Consigner" }));
  };

  it.each([
    { cas: "a changed status", changer: (u: Awaited<ReturnType<typeof ouvrir>>) => u.click(tuile("Ana")) },
    { cas: "a noted bonus", changer: (u: Awaited<ReturnType<typeof ouvrir>>) => noter(u, "Ana") },
  ])(
    'with $cas, "Fermer" asks first; staying keeps the roll call, leaving goes without writing anything',
    async ({ changer }) => {
      const p = await appelPret(["Ana", "Ben"]);
      const utilisateur = await ouvrir(p);
      await changer(utilisateur);
      const ici = lieu();
      const tel = etatTuiles();
      const nets = () => tuiles().map((t) => t.querySelector(".sol")?.textContent ?? null);
      const netsAvant = nets();

      await utilisateur.click(bouton("Fermer"));
      expect(questionSortie()!.querySelector(".corps")!.textContent).toBe(
        "L'appel n'est pas validé : les statuts changés et les bonus ou malus notés seront perdus.",
      );
      await utilisateur.click(rester());
      expect([questionSortie(), lieu(), etatTuiles(), nets()]).toEqual([null, ici, tel, netsAvant]);

      await utilisateur.click(bouton("Fermer"));
      await utilisateur.click(quitterSansEnregistrer());
      expect([questionSortie(), lieu()]).toEqual([null, `/cours/${p.cours}/seances?sel=${p.seance}`]);
      expect(await statutsStockes(p.depots, p.seance)).toEqual({});
      expect(await p.depots.evenements.listerParCours(p.cours)).toEqual([]);
      expect((await p.depots.seances.obtenir(p.seance))!.statut).toBe("prevue");
    },
  );
});
