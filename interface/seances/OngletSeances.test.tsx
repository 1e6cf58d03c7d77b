// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficher, bloc, bouton, coursAvecClasse, lieu } from "../test/seances/seancesDeTest";
import type { OptionsCours } from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const cellules = () =>
  Array.from(document.querySelectorAll("tbody tr")).map((tr) =>
    Array.from(tr.querySelectorAll("td")).map((td) => td.textContent),
  );
const choisie = () => screen.getByRole("row", { selected: true }).querySelector("td")!.textContent;
const panneau = (titre: string) =>
  Array.from(bloc(titre).querySelectorAll(".corps > div > div")).map((d) => [
    d.querySelector(".lab")!.textContent,
    d.lastElementChild!.textContent,
  ]);
const progression = () =>
  Array.from(bloc("Progression du programme").querySelectorAll(".corps > div")).map((ligne) => {
    const [titre, heures] = Array.from(ligne.querySelectorAll<HTMLElement>(":scope > div > div"));
    return [
      titre!.textContent,
      titre!.style.color,
      heures!.textContent,
      (ligne.querySelector(".jauge > i") as HTMLElement).style.width,
    ];
  });
const bilan = () => bloc("Progression du programme").querySelector("p.fin")!.textContent;

async function coursPret(options: OptionsCours = {}) {
  const { depots } = await baseMigree(pilote);
  const c = await coursAvecClasse(depots, ["Ana"], options);
  const chapitres = await depots.chapitres.listerParCours(c.cours);
  return { depots, ...c, chapitres: chapitres.map((ch) => ch.id) };
}

async function ouvrir(depots: Parameters<typeof afficher>[0], chemin: string) {
  const utilisateur = await afficher(depots, chemin);
  await screen.findByRole("tablist");
  return utilisateur;
}

describe("OngletSeances", () => {
  it("the table, the last held session chosen by default, and the progress by chapter", async () => {
    const p = await coursPret({
      chapitres: [
        { titre: "Ch A", heuresPrevues: 4 },
        { titre: "Ch B", heuresPrevues: 0 },
        { titre: "Ch C", heuresPrevues: 2 },
      ],
    });
    const [a, b, c] = p.chapitres;
    const v = (valeurs: Parameters<typeof seanceDeTest>[2], statut: Parameters<typeof seanceDeTest>[3]) =>
      seanceDeTest(p.depots, p.cours, valeurs, statut);
    const s1 = await v({ chapitreId: a!, contenu: "Intro", travailDonne: "Lire ch. 1" }, "complete");
    await v(
      { date: "2025-10-13", heureDebut: "10:00", heureFin: "10:00", chapitreId: a!, methode: "Evaluation" },
      "brouillon",
    );
    await v(
      { date: "2025-10-20", heureDebut: "08:00", heureFin: "11:00", chapitreId: c!, contenu: "TP routage" },
      "complete",
    );
    await v({ date: "2025-10-27", chapitreId: b! }, "prevue");
    const utilisateur = await ouvrir(p.depots, `/cours/${p.cours}/seances`);

    expect(Array.from(document.querySelectorAll("thead th")).map((th) => th.textContent)).toEqual([
      "N°",
      "Date",
      "Durée",
      "Méthode",
      "Contenu traité",
      "État",
    ]);
    expect(cellules()).toEqual([
      ["1", "6 oct.", "2 h", "CM", "Intro", "Complète"],
      ["2", "13 oct.", "0 h", "Éval.", "—", "Brouillon"],
      ["3", "20 oct.", "3 h", "CM", "TP routage", "Complète"],
      ["4", "27 oct.", "2 h", "CM", "—", "Prévue"],
    ]);
    const etats = Array.from(document.querySelectorAll("tbody tr td:last-child span")).map(
      (s) => (s as HTMLElement).style.color,
    );
    expect(etats).toEqual(["var(--vert)", "var(--ambre)", "var(--vert)", "var(--encre3)"]);
    expect(document.querySelector("tbody .txt-borne")!.textContent).toBe("Intro");

    // Without "sel": the last held session, while the timeline marks nothing.
    expect(choisie()).toBe("3");
    expect(document.querySelector(".frise .sel")).toBeNull();
    expect(panneau("Séance 3 \u00b7 20 octobre 2025")).toEqual([
      ["Horaire", "08:00 \u2013 11:00"],
      ["Chapitre", "Ch C"],
      ["Contenu traité", "TP routage"],
      ["Travail donné", "Aucun"],
    ]);
    expect(progression()).toEqual([
      ["Ch A", "var(--encre)", "2/4 h", "50%"],
      ["Ch B", "var(--encre3)", "0/0 h", "0%"],
      ["Ch C", "var(--encre)", "3/2 h", "100%"],
    ]);
    expect(bilan()).toBe("5 h sur 30 h \u00b7 17 % du programme couvert \u00b7 plan de cours : 6 h prévues");

    await utilisateur.click(screen.getAllByRole("row")[1]!);
    expect(lieu()).toBe(`/cours/${p.cours}/seances?sel=${s1}`);
    expect(choisie()).toBe("1");
    expect(panneau("Séance 1 \u00b7 6 octobre 2025")).toEqual([
      ["Horaire", "08:00 \u2013 10:00"],
      ["Chapitre", "Ch A"],
      ["Contenu traité", "Intro"],
      ["Travail donné", "Lire ch. 1"],
    ]);
    await utilisateur.click(within(bloc("Séance 1 \u00b7 6 octobre 2025")).getByRole("button", { name: "Modifier" }));
    expect(lieu()).toBe(`/seances/${s1}`);
  });

  it.each([
    ["all planned", "prevue", ""],
    ["`sel` naming no session of the course", "complete", "?sel=ailleurs"],
  ] as const)("%s: the last session is chosen", async (_cas, statut, requete) => {
    const p = await coursPret();
    await seanceDeTest(p.depots, p.cours, { date: "2025-10-06" }, "prevue");
    await seanceDeTest(p.depots, p.cours, { date: "2025-10-13" }, statut);
    await ouvrir(p.depots, `/cours/${p.cours}/seances${requete}`);
    expect(choisie()).toBe("2");
    expect(panneau("Séance 2 \u00b7 13 octobre 2025")[2]).toEqual(["Contenu traité", "Rien de saisi"]);
    expect(panneau("Séance 2 \u00b7 13 octobre 2025")[1]).toEqual(["Chapitre", "Aucun"]);
  });

  it('without sessions: the empty state, the progress alone, and "Nouvelle séance"', async () => {
    const p = await coursPret();
    const utilisateur = await ouvrir(p.depots, `/cours/${p.cours}/seances`);
    expect(screen.getByRole("heading", { level: 3 }).textContent).toBe("Aucune séance pour l'instant");
    expect(document.querySelector(".vide p.note")!.textContent).toBe(
      "Créez la première séance : date, horaires, chapitre, contenu. L'appel se fait ensuite en un clic depuis la fiche.",
    );
    expect(document.querySelector("table")).toBeNull();
    const cote = document.querySelector(".duo")!.children[1]!;
    expect(Array.from(cote.querySelectorAll("section.bloc > header .lab")).map((l) => l.textContent)).toEqual([
      "Progression du programme",
    ]);
    expect(cote.querySelector("p.note")!.textContent).toBe(
      "Aucun plan de cours. Les chapitres se définissent à la création du cours (et bientôt dans ses réglages).",
    );
    const boutons = screen.getAllByRole("button", { name: "Nouvelle séance" });
    expect(boutons.map((b) => b.className)).toEqual(["b pri xs", "b pri"]);
    await utilisateur.click(boutons[1]!);
    expect(lieu()).toBe(`/cours/${p.cours}/seances/nouvelle`);
  });

  it.each([
    ["a plan equal to the volume", 6, [4, 2], "0 h sur 6 h \u00b7 0 % du programme couvert"],
    ["1.1 + 2.2 equals 3.3", 3.3, [1.1, 2.2], "0 h sur 3,3 h \u00b7 0 % du programme couvert"],
    ["a zero volume", 0, [1.5], "0 h sur 0 h \u00b7 0 % du programme couvert \u00b7 plan de cours : 1,5 h prévues"],
  ])("the summary line for %s", async (_cas, volume, heures, attendu) => {
    const p = await coursPret({ volume, chapitres: heures.map((h, i) => ({ titre: `C${i}`, heuresPrevues: h })) });
    await ouvrir(p.depots, `/cours/${p.cours}/seances`);
    expect(bilan()).toBe(attendu);
  });

  it("a zero volume gives 0 % even with hours done", async () => {
    const p = await coursPret({ volume: 0, chapitres: [{ titre: "Seul", heuresPrevues: 2 }] });
    await seanceDeTest(p.depots, p.cours, { chapitreId: p.chapitres[0]! }, "complete");
    await ouvrir(p.depots, `/cours/${p.cours}/seances`);
    await waitFor(() =>
      expect(bilan()).toBe("2 h sur 0 h \u00b7 0 % du programme couvert \u00b7 plan de cours : 2 h prévues"),
    );
    expect(bouton("Exporter").className).toBe("b sec xs");
  });
});

describe("OngletSeances and the export", () => {
  it('"Exporter" opens the export dialog on the class log', async () => {
    const p = await coursPret();
    const utilisateur = await ouvrir(p.depots, `/cours/${p.cours}/seances`);
    await utilisateur.click(bouton("Exporter"));
    const dialogue = within(await screen.findByRole("dialog", { name: "Exporter" }));
    expect(dialogue.getByRole("button", { name: "Velmor de texte", pressed: true })).toBeTruthy();
    await utilisateur.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
