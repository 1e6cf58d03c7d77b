// @vitest-environment jsdom
import { cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { OngletReglages } from "./OngletReglages";
import {
  afficherOnglet,
  appels,
  bloc,
  bouton,
  champ,
  coursAvecEtudiants,
  evaluationDeTest,
  lieu,
} from "../test/notes/notesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

async function afficher(depots: Depots, cours: number) {
  await useEtatApplication.getState().rafraichir(depots);
  const utilisateur = afficherOnglet(depots, cours, (c) => (
    <OngletReglages donnees={c.donnees} resultats={c.resultats} recharger={c.recharger} />
  ));
  await screen.findByText("Règle de calcul du contrôle continu");
  return utilisateur;
}

const curseur = (nom: string) => screen.getByRole("slider", { name: nom }) as HTMLInputElement;
const libelles = () =>
  Array.from(bloc("Règle de calcul du contrôle continu").querySelectorAll(".champ > .lab")).map((l) => l.textContent);
const valeursCurseurs = () => Array.from(document.querySelectorAll(".curseur > div.num")).map((s) => s.textContent);
const pressees = () => Array.from(document.querySelectorAll(".past[aria-pressed='true']")).map((p) => p.textContent);
const stockes = async (depots: Depots, cours: number) =>
  JSON.parse((await depots.cours.obtenir(cours))!.cours.parametresJson);
const apercu = () =>
  Array.from(bloc("Effet sur la classe").querySelectorAll(".corps > div")).map((d) =>
    Array.from(d.children).map((c) => c.textContent),
  );

const parDefaut = {
  presenceMax: 5,
  retardCredit: 0.5,
  justifieNeutralise: true,
  pasBonus: 0.25,
  bonusNetMax: 1.5,
  bareme: 20,
  seuilRisque: 0.7,
};

describe("OngletReglages, the calculation rule", () => {
  it("the labels and values at the default settings", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    await afficher(depots, cours);
    expect(libelles()).toEqual([
      "Points de présence maximum — 5,0 sur 20",
      "Un retard vaut",
      "Absence justifiée",
      "Bonus net borné à ± 1,50",
      "Barème des notes",
      "Seuil « à risque » — 70 % de présence",
    ]);
    expect(valeursCurseurs()).toEqual(["5,0", "±1,50", "70 %"]);
    expect(pressees()).toEqual(["0,50 séance", "Neutralisée"]);
    expect(Array.from(document.querySelectorAll(".pastilles")[0]!.children).map((p) => p.textContent)).toEqual([
      "0,00 séance",
      "0,25 séance",
      "0,50 séance",
      "0,75 séance",
      "1,00 séance",
    ]);
    const fins = Array.from(bloc("Règle de calcul du contrôle continu").querySelectorAll("p.fin")).map(
      (p) => p.textContent,
    );
    expect(fins).toEqual([
      "Soit 25 % de la note. Au-delà de 25 %, certains établissements refusent.",
      "Neutralisée : la séance sort du calcul, l'étudiant n'est ni pénalisé ni avantagé.",
    ]);
    expect(bloc("Règle de calcul du contrôle continu").querySelector("p.note")!.textContent).toBe(
      "Ces valeurs ne valent que pour ce cours ; elles s'appliquent immédiatement à l'affichage sans modifier aucune donnée saisie. Chaque école a ses usages.",
    );
  });

  it("the attendance slider at 6 writes the seven parameters; the label and the percentage follow", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    await afficher(depots, cours);
    fireEvent.change(curseur("Points de présence maximum"), { target: { value: "6" } });
    await waitFor(() => expect(libelles()[0]).toBe("Points de présence maximum — 6,0 sur 20"));
    await waitFor(async () => expect(await stockes(depots, cours)).toEqual({ ...parDefaut, presenceMax: 6 }));
    expect(valeursCurseurs()[0]).toBe("6,0");
    expect(bloc("Règle de calcul du contrôle continu").querySelector("p.fin")!.textContent).toBe(
      "Soit 30 % de la note. Au-delà de 25 %, certains établissements refusent.",
    );
  });

  it("a late credit, then the bonus bound, then the excused absence: all three changes stay", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await afficher(depots, cours);
    await utilisateur.click(screen.getByRole("button", { name: "0,25 séance" }));
    await waitFor(() => expect(pressees()).toEqual(["0,25 séance", "Neutralisée"]));
    fireEvent.change(curseur("Borne du bonus net"), { target: { value: "2.25" } });
    await waitFor(() => expect(valeursCurseurs()[1]).toBe("±2,25"));
    await utilisateur.click(screen.getByRole("button", { name: "Comptée comme absence" }));
    await waitFor(() => expect(pressees()).toEqual(["0,25 séance", "Comptée comme absence"]));
    await waitFor(async () =>
      expect(await stockes(depots, cours)).toEqual({
        ...parDefaut,
        retardCredit: 0.25,
        bonusNetMax: 2.25,
        justifieNeutralise: false,
      }),
    );
    expect(libelles()[3]).toBe("Bonus net borné à ± 2,25");
  });

  // As the engine steps a slider on an arrow press: from the value it shows.
  const flecheHaut = (c: HTMLInputElement, pas: number) =>
    fireEvent.change(c, { target: { value: String(Math.round((Number(c.value) + pas) * 100) / 100) } });

  it.each<[string, number, number, string, object]>([
    ["Points de présence maximum", 0.5, 4, "7,0", { presenceMax: 7 }],
    ["Borne du bonus net", 0.25, 4, "±2,50", { bonusNetMax: 2.5 }],
    ["Seuil à risque", 0.05, 4, "90 %", { seuilRisque: 0.9 }],
  ])(
    "%s: four quick arrow presses move four steps and the last value is written",
    async (nom, pas, fois, affiche, attendu) => {
      const { depots } = await baseMigree(pilote);
      const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
      await afficher(depots, cours);
      const c = curseur(nom);
      // All four before the first write has come back.
      for (let i = 0; i < fois; i++) flecheHaut(c, pas);
      expect(valeursCurseurs()).toContain(affiche);
      await waitFor(async () => expect(await stockes(depots, cours)).toEqual({ ...parDefaut, ...attendu }));
      expect(valeursCurseurs()).toContain(affiche);
      expect(await stockes(depots, cours)).toEqual({ ...parDefaut, ...attendu });
    },
  );

  it("a slider then a chip during the write: both are written", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    await afficher(depots, cours);
    flecheHaut(curseur("Points de présence maximum"), 0.5);
    fireEvent.click(screen.getByRole("button", { name: "0,75 séance" }));
    expect(pressees()).toEqual(["0,75 séance", "Neutralisée"]);
    await waitFor(async () =>
      expect(await stockes(depots, cours)).toEqual({ ...parDefaut, presenceMax: 5.5, retardCredit: 0.75 }),
    );
    await waitFor(() => expect(libelles()[0]).toBe("Points de présence maximum — 5,5 sur 20"));
    expect(pressees()).toEqual(["0,75 séance", "Neutralisée"]);
  });

  it("the /100 scale and the at-risk threshold at 35 %", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await afficher(depots, cours);
    const liste = screen.getByRole("combobox", { name: "Barème des notes" }) as HTMLSelectElement;
    expect(Array.from(liste.options).map((o) => o.textContent)).toEqual(["/20", "/100", "/10"]);
    await utilisateur.selectOptions(liste, "100");
    await waitFor(() => expect(libelles()[0]).toBe("Points de présence maximum — 5,0 sur 100"));
    expect(bloc("Règle de calcul du contrôle continu").querySelector("p.fin")!.textContent).toBe(
      "Soit 5 % de la note. Au-delà de 25 %, certains établissements refusent.",
    );
    fireEvent.change(curseur("Seuil à risque"), { target: { value: "0.35000000000000003" } });
    await waitFor(() => expect(libelles()[5]).toBe("Seuil « à risque » — 35 % de présence"));
    await waitFor(async () =>
      expect(await stockes(depots, cours)).toEqual({ ...parDefaut, bareme: 100, seuilRisque: 0.35 }),
    );
  });

  it("a late credit not on offer presses no chip, and nothing is written on opening", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"], { parametres: { retardCredit: 0.3, bareme: 15 } });
    await afficher(depots, cours);
    expect(pressees()).toEqual(["Neutralisée"]);
    expect((screen.getByRole("combobox", { name: "Barème des notes" }) as HTMLSelectElement).value).toBe("15");
    expect(await stockes(depots, cours)).toEqual({ retardCredit: 0.3, bareme: 15 });
  });
});

describe("OngletReglages, the preview", () => {
  // Attendance rates 1/4 … 4/4 made from four sessions.
  async function coursAssidu(noms: readonly string[], presents: readonly number[]) {
    const { depots } = await baseMigree(pilote);
    const r = await coursAvecEtudiants(depots, noms);
    const ds = await evaluationDeTest(depots, r.cours, "DS1");
    for (const id of r.etudiants) await depots.notes.enregistrer(ds, id, 10);
    const seances = [0, 1, 2, 3].map((k) =>
      r.etudiants.map(
        (id, i) => [id, (k < presents[i]! ? "present" : "absent") as StatutPresence] as [number, StatutPresence],
      ),
    );
    await appels(depots, r.cours, seances);
    return { depots, ...r };
  }

  it("two students, the lowest attendance first, all at ±0 on opening", async () => {
    const { depots, cours } = await coursAssidu(["Ana", "Ben"], [4, 1]);
    await afficher(depots, cours);
    expect(apercu()).toEqual([
      ["P-Ben Ben", "11,25", "±0"],
      ["P-Ana Ana", "15,00", "±0"],
    ]);
  });

  it('seven students: the sorted positions 0, 3 and 6; more attendance points give "+1,00" in green', async () => {
    const { depots, cours } = await coursAssidu(["A", "B", "C", "D", "E", "F", "G"], [3, 0, 4, 2, 1, 4, 2]);
    await afficher(depots, cours);
    // Sorted: B 0, E 1, D 2, G 2, A 3, C 4, F 4.
    expect(apercu().map((l) => l[0])).toEqual(["P-B B", "P-G G", "P-F F"]);
    fireEvent.change(curseur("Points de présence maximum"), { target: { value: "6" } });
    await waitFor(() => expect(apercu()[2]).toEqual(["P-F F", "16,00", "+1,00"]));
    const ecart = bloc("Effet sur la classe").querySelectorAll<HTMLElement>(".corps > div > div.fin")[2]!;
    expect(ecart.style.color).toBe("var(--vert)");
    expect(apercu()[0]).toEqual(["P-B B", "10,00", "±0"]);
  });

  it("without students: the message", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, []);
    await afficher(depots, cours);
    expect(bloc("Effet sur la classe").querySelector("p.fin")!.textContent).toBe(
      "Aucun étudiant inscrit pour l'instant.",
    );
  });
});

describe("OngletReglages, the course plan", () => {
  const chapitres = [
    { titre: "Introduction", heuresPrevues: 10 },
    { titre: "Routage", heuresPrevues: 10 },
    { titre: "Transport", heuresPrevues: 10 },
  ];
  const enTete = () => bloc("Plan de cours").querySelector(":scope > header > div.fin.num")!.textContent;
  const plan = async (depots: Depots, cours: number) =>
    (await depots.chapitres.listerParCours(cours)).map((c) => `${c.ordre}. ${c.titre} ${c.heuresPrevues}`);

  it("30 h of 30: the exact total; 32 h: the overrun", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, [], { chapitres, volume: 30 });
    const utilisateur = await afficher(depots, cours);
    expect(enTete()).toBe("30 h réparties sur 30 h");
    expect(bloc("Plan de cours").querySelector(".corps > p.fin")!.textContent).toBe(
      "Total prévu : 30 h. Volume déclaré du cours : 30 h. ✓",
    );
    expect(champ("Heures prévues du chapitre 2").value).toBe("10");
    await utilisateur.clear(champ("Heures prévues du chapitre 2"));
    await utilisateur.type(champ("Heures prévues du chapitre 2"), "12");
    expect(enTete()).toBe("32 h réparties sur 30 h");
    expect(bloc("Plan de cours").querySelector(".avis.attn")!.textContent).toBe(
      "Le plan dépasse le volume déclaré de 2 h.",
    );
    expect(bloc("Plan de cours").querySelector(".corps > p.fin")).toBeNull();
  });

  it("adding, removing, clearing a title: only titled rows are saved, the rows stay", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, [], { chapitres, volume: 30 });
    const utilisateur = await afficher(depots, cours);
    await utilisateur.click(bouton("Retirer le chapitre 1"));
    await utilisateur.clear(champ("Titre du chapitre 2"));
    await utilisateur.click(bouton("Ajouter un chapitre"));
    await utilisateur.click(bouton("Ajouter un chapitre"));
    expect(champ("Titre du chapitre 3").placeholder).toBe("Titre du chapitre");
    expect(champ("Heures prévues du chapitre 3").placeholder).toBe("h");
    await utilisateur.type(champ("Titre du chapitre 4"), "  Bilan ");
    await utilisateur.type(champ("Heures prévues du chapitre 4"), "1,5");
    await utilisateur.type(champ("Heures prévues du chapitre 3"), "2");
    expect(enTete()).toBe("23,5 h réparties sur 30 h");
    await utilisateur.click(bouton("Enregistrer le plan"));
    await waitFor(async () => expect(await plan(depots, cours)).toEqual(["1. Routage 10", "2. Bilan 1.5"]));
    expect(
      Array.from(document.querySelectorAll<HTMLInputElement>("input[aria-label^='Titre du chapitre']")).map(
        (i) => i.value,
      ),
    ).toEqual(["Routage", "", "", "  Bilan "]);
  });

  it('half hours: "12,5" in the field, loaded or typed with a point, and 12.5 saved', async () => {
    const { depots } = await baseMigree(pilote);
    const demis = [
      { titre: "Adressage", heuresPrevues: 12.5 },
      { titre: "Routage", heuresPrevues: 10 },
    ];
    const { cours } = await coursAvecEtudiants(depots, [], { chapitres: demis, volume: 62.5 });
    const utilisateur = await afficher(depots, cours);
    expect(champ("Heures prévues du chapitre 1").value).toBe("12,5");
    expect(enTete()).toBe("22,5 h réparties sur 62,5 h");
    await utilisateur.clear(champ("Heures prévues du chapitre 2"));
    await utilisateur.type(champ("Heures prévues du chapitre 2"), "52.5");
    expect(bloc("Plan de cours").querySelector(".avis.attn")!.textContent).toBe(
      "Le plan dépasse le volume déclaré de 2,5 h.",
    );
    await utilisateur.click(bouton("Enregistrer le plan"));
    expect(champ("Heures prévues du chapitre 2").value).toBe("52,5");
    await waitFor(async () => expect(await plan(depots, cours)).toEqual(["1. Adressage 12.5", "2. Routage 52.5"]));
  });

  it("unreadable hours say so under the row and are not saved as 0", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, [], { chapitres, volume: 30 });
    const utilisateur = await afficher(depots, cours);
    await utilisateur.type(champ("Heures prévues du chapitre 2"), " h");
    expect(champ("Heures prévues du chapitre 2").className).toBe("inp num err");
    expect(bloc("Plan de cours").querySelector("p.aide.err")!.textContent).toBe("Nombre attendu, par exemple 4,5.");
    expect(bouton("Enregistrer le plan").disabled).toBe(true);
    await utilisateur.type(champ("Heures prévues du chapitre 2"), "{backspace}{backspace}");
    expect(bloc("Plan de cours").querySelector("p.aide.err")).toBeNull();
    expect(bouton("Enregistrer le plan").disabled).toBe(false);
  });

  it("a chapter linked to a session: the refusal alone, the stored plan unchanged", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, [], { chapitres, volume: 30 });
    const [intro] = await depots.chapitres.listerParCours(cours);
    await seanceDeTest(depots, cours, { chapitreId: intro!.id });
    const utilisateur = await afficher(depots, cours);
    await utilisateur.click(bouton("Retirer le chapitre 1"));
    await utilisateur.click(bouton("Enregistrer le plan"));
    await waitFor(() =>
      expect(bloc("Plan de cours").querySelector(".avis.attn")!.textContent).toBe(
        "Le chapitre « Introduction » est rattaché à 1 séance(s) du velmor de texte. Détachez-les d'abord.",
      ),
    );
    expect(await plan(depots, cours)).toEqual(["1. Introduction 10", "2. Routage 10", "3. Transport 10"]);
    expect(champ("Titre du chapitre 1").value).toBe("Routage");
  });
});

describe("OngletReglages, the actions on the course", () => {
  it("deleting asks for two clicks without the focus leaving, then goes back home", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await afficher(depots, cours);
    expect(bloc("Actions sur le cours").querySelector("p.fin")!.textContent).toBe(
      "La duplication conserve le plan de cours et les réglages, remet séances, présences et notes à zéro. Archiver retire le cours du rail sans rien effacer. Supprimer efface séances, présences, notes et événements de ce cours — les étudiants et la classe restent.",
    );
    await utilisateur.click(bouton("Supprimer définitivement"));
    expect(bouton("Confirmer la suppression définitive ?").className).toBe("b danger bloc-large");
    await utilisateur.tab();
    await utilisateur.click(bouton("Supprimer définitivement"));
    await utilisateur.click(bouton("Confirmer la suppression définitive ?"));
    await waitFor(() => expect(lieu()).toBe("/"));
    expect(await depots.cours.obtenir(cours)).toBeNull();
    expect(useEtatApplication.getState().cours).toEqual([]);
  });

  it("duplicating opens the new course; archiving goes back home", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await afficher(depots, cours);
    await utilisateur.click(bouton("Dupliquer vers le semestre suivant"));
    await waitFor(() => expect(lieu()).not.toBe(`/cours/${cours}/notes`));
    const copie = useEtatApplication.getState().cours.find((c) => c.cours.id !== cours)!;
    expect(lieu()).toBe(`/cours/${copie.cours.id}`);
    await utilisateur.click(bouton("Archiver le cours"));
    await waitFor(() => expect(lieu()).toBe("/"));
    expect(useEtatApplication.getState().cours.map((c) => c.cours.id)).toEqual([copie.cours.id]);
  });

  it('a failure: "Échec de l\'enregistrement :" and the message, without navigating', async () => {
    const { depots } = await baseMigree(pilote);
    const { cours } = await coursAvecEtudiants(depots, ["Ana"]);
    const utilisateur = await afficher(depots, cours);
    await depots.cours.supprimer(cours);
    await utilisateur.click(bouton("Dupliquer vers le semestre suivant"));
    await waitFor(() =>
      expect(within(bloc("Règle de calcul du contrôle continu")).getByText(/^Échec/).textContent).toBe(
        "Échec de l'enregistrement : Cours introuvable.",
      ),
    );
    expect(lieu()).toBe(`/cours/${cours}/notes`);
  });
});
