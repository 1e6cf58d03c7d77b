// @vitest-environment jsdom
// Where the focus lands in the whole application, over a real data file,
// after each action that changes what the window shows: never on the body.
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { afficherApplication } from "../test/composition/applicationDeTest";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import { lieu, Lieu } from "../test/ecranEnTest";
import { utiliserPilote } from "../test/pilote";
import { coursAvecClasse } from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

// A class "L2 Info" of two students, a course "Réseaux" enrolling both, one
// held session whose roll call was taken, one evaluation.
async function annee() {
  const { base, depots } = await baseMigree(pilote);
  const r = await coursAvecClasse(depots, ["Ana", "Ben"]);
  const seance = await seanceDeTest(depots, r.cours, { date: "2025-10-06" }, "complete");
  await depots.presences.enregistrerAppel(
    seance,
    r.etudiants.map((etudiantId) => ({ etudiantId, statut: "present" as const })),
  );
  await depots.evaluations.creer(r.cours, { libelle: "DS1", type: "DS", coefficient: 1, bareme: 20 });
  return { base, depots, ...r, seance };
}

type Annee = Awaited<ReturnType<typeof annee>>;
type Utilisateur = ReturnType<typeof userEvent.setup>;

function afficher(depots: Depots, chemin: string) {
  afficherApplication(depots, { entrees: [chemin], sonde: <Lieu /> });
  return userEvent.setup();
}

type Trouver = () => Promise<HTMLElement>;
const parRole =
  (role: "button" | "tab", nom: string): Trouver =>
  () =>
    screen.findByRole(role, { name: nom }, { timeout: 4000 });
const duRail =
  (nom: RegExp): Trouver =>
  async () => {
    const rail = await waitFor(() => {
      const r = document.querySelector<HTMLElement>("nav.rail");
      expect(r).not.toBeNull();
      return r!;
    });
    return within(rail).findByRole("button", { name: nom }, { timeout: 4000 });
  };

// Presses Enter on the control once it shows, as a teacher does with the
// keyboard.
async function presser(utilisateur: Utilisateur, trouver: Trouver) {
  const cible = await trouver();
  cible.focus();
  expect(document.activeElement).toBe(cible);
  await utilisateur.keyboard("{Enter}");
}

const titre = (nom: string) => () => screen.getByRole("heading", { level: 1, name: nom });
const bouton = (nom: string) => () => screen.getByRole("button", { name: nom });
const onglet = (nom: string) => () => screen.getByRole("tab", { name: nom, selected: true });

interface Cas {
  depart: (a: Annee) => string;
  // What is pressed, in order, before the change looked at.
  avant?: readonly string[];
  action: Trouver;
  arrivee: (a: Annee) => string;
  focus: () => HTMLElement;
}

const cas: [string, Cas][] = [
  [
    "« Modifier » of the selected session: its sheet's heading",
    {
      depart: (a) => `/cours/${a.cours}/seances?sel=${a.seance}`,
      action: parRole("button", "Modifier"),
      arrivee: (a) => `/seances/${a.seance}`,
      focus: titre("Séance 1"),
    },
  ],
  [
    "« Corriger l'appel »: the roll call's first tile",
    {
      depart: (a) => `/seances/${a.seance}`,
      action: parRole("button", "Corriger l'appel"),
      arrivee: (a) => `/cours/${a.cours}/appel/${a.seance}`,
      focus: bouton("P-Ana Ana, Présent"),
    },
  ],
  [
    "the roll call's validation: the session sheet's heading",
    {
      depart: (a) => `/cours/${a.cours}/appel/${a.seance}`,
      action: parRole("button", "Valider et ouvrir la fiche de séance"),
      arrivee: (a) => `/seances/${a.seance}`,
      focus: titre("Séance 1"),
    },
  ],
  [
    "« ← Revenir au velmor de texte »: the course's heading",
    {
      depart: (a) => `/seances/${a.seance}`,
      action: parRole("button", "← Revenir au velmor de texte"),
      arrivee: (a) => `/cours/${a.cours}/seances?sel=${a.seance}`,
      focus: titre("Réseaux"),
    },
  ],
  [
    "« ← Revenir aux étudiants »: the course's heading",
    {
      depart: (a) => `/cours/${a.cours}/etudiant/${a.etudiants[0]}`,
      action: parRole("button", "← Revenir aux étudiants"),
      arrivee: (a) => `/cours/${a.cours}/etudiants`,
      focus: titre("Réseaux"),
    },
  ],
  [
    "« Gérer les inscrits »: the enrolment screen's heading",
    {
      depart: (a) => `/cours/${a.cours}/etudiants`,
      action: parRole("button", "Gérer les inscrits"),
      arrivee: (a) => `/cours/${a.cours}/inscrits`,
      focus: titre("Réseaux"),
    },
  ],
  [
    "a tab of the course: that tab, selected",
    {
      depart: (a) => `/cours/${a.cours}/seances`,
      action: parRole("tab", "Notes et CC"),
      arrivee: (a) => `/cours/${a.cours}/notes`,
      focus: onglet("Notes et CC"),
    },
  ],
  [
    "« Revenir à la grille »: the button that opened the fast entry",
    {
      depart: (a) => `/cours/${a.cours}/notes`,
      avant: ["Saisie en rafale"],
      action: parRole("button", "Revenir à la grille"),
      arrivee: (a) => `/cours/${a.cours}/notes`,
      focus: bouton("Saisie en rafale"),
    },
  ],
  [
    "a course of the rail: its heading",
    {
      depart: () => "/classes",
      action: duRail(/^Réseaux/),
      arrivee: (a) => `/cours/${a.cours}/seances`,
      focus: titre("Réseaux"),
    },
  ],
  [
    "« Établissements et classes » of the rail: its heading",
    {
      depart: () => "/",
      action: duRail(/^Établissements et classes$/),
      arrivee: () => "/classes",
      focus: titre("Établissements et classes"),
    },
  ],
  [
    "a class's row: its student list's heading",
    {
      depart: () => "/classes",
      action: parRole("button", "L2 Info"),
      arrivee: (a) => `/classes/${a.classe}/etudiants`,
      focus: titre("L2 Info"),
    },
  ],
  [
    "a student's row of the course: the student's sheet",
    {
      depart: (a) => `/cours/${a.cours}/etudiants`,
      action: parRole("button", "P-Ben Ben"),
      arrivee: (a) => `/cours/${a.cours}/etudiant/${a.etudiants[1]}`,
      focus: titre("P-Ben Ben"),
    },
  ],
];

describe("the focus after a change of screen", () => {
  it.each(cas)("%s", async (_nom, c) => {
    const a = await annee();
    const utilisateur = afficher(a.depots, c.depart(a));
    for (const nom of c.avant ?? []) await presser(utilisateur, parRole("button", nom));
    await presser(utilisateur, c.action);
    await waitFor(() => expect(lieu()).toBe(c.arrivee(a)), { timeout: 4000 });
    await waitFor(() => expect(document.activeElement).toBe(c.focus()), { timeout: 4000 });
    expect(document.activeElement).not.toBe(document.body);
  });

  it("the palette's choice: the course's heading, and the next Tab goes on inside the screen", async () => {
    const a = await annee();
    const utilisateur = afficher(a.depots, "/");
    await screen.findByRole("heading", { level: 1, name: "Mes enseignements" });
    await utilisateur.keyboard("{Control>}k{/Control}");
    await utilisateur.keyboard("Réseaux{Enter}");
    await waitFor(() => expect(lieu()).toBe(`/cours/${a.cours}/seances`));
    await waitFor(() => expect(document.activeElement).toBe(titre("Réseaux")()));
    await utilisateur.tab();
    expect(screen.getByRole("main").contains(document.activeElement)).toBe(true);
  });

  it("« Modifier » of a student in the class list puts the focus on the name being edited", async () => {
    const a = await annee();
    const utilisateur = afficher(a.depots, `/classes/${a.classe}/etudiants`);
    const [modifier] = await screen.findAllByRole("button", { name: "Modifier" });
    modifier!.focus();
    await utilisateur.keyboard("{Enter}");
    const nom = screen.getByRole("textbox", { name: "Nom" });
    expect(document.activeElement).toBe(nom);
    expect((nom as HTMLInputElement).value).toBe("Ana");
  });

  it("the class and student rows open with Enter or Space from their button", async () => {
    const a = await annee();
    const utilisateur = afficher(a.depots, "/classes");
    const ligne = await screen.findByRole("button", { name: "L2 Info" });
    expect(ligne.closest("tr")).not.toBeNull();
    ligne.focus();
    await utilisateur.keyboard(" ");
    await waitFor(() => expect(lieu()).toBe(`/classes/${a.classe}/etudiants`));

    await presser(utilisateur, duRail(/^Réseaux/));
    await presser(utilisateur, parRole("tab", "Étudiants"));
    const etudiant = await screen.findByRole("button", { name: "P-Ana Ana" });
    expect(within(etudiant.closest("tr")!).getAllByRole("button")).toEqual([etudiant]);
    etudiant.focus();
    await utilisateur.keyboard(" ");
    await waitFor(() => expect(lieu()).toBe(`/cours/${a.cours}/etudiant/${a.etudiants[0]}`));
  });
});
