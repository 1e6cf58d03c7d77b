// The keyboard in the real web view: quick arrow presses on a course
// setting's slider, the roll call's tiles, and where the focus goes when a
// step, a form or a dialog changes under it.
import { expect, it } from "vitest";
import { parametresParDefaut } from "@velmor/core/parametres";
import {
  cliquer,
  cliquerRail,
  creerLeFichier,
  executer,
  lire,
  ouvrirAvecUnCours,
  ouvrirOngletDuCours,
  recharger,
} from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();

const focalisee = (p: Programme) =>
  p.session.executer<string | null>("return document.activeElement?.getAttribute('aria-label') ?? null");

// The focused element: its accessible name (or its text), and whether it is
// inside an open dialog.
const focus = (p: Programme) =>
  p.session.executer<{ nom: string; dansDialogue: boolean }>(
    `const a = document.activeElement;
     return { nom: a?.getAttribute("aria-label") ?? a?.textContent.trim() ?? "", dansDialogue: !!a?.closest(".modale") };`,
  );

const attendreFocus = (p: Programme, nom: string) =>
  attendre(async () => (await focus(p)).nom === nom, `the focus on "${nom}"`);

// Focuses the button of text `nom`, then presses Enter on it: a real key
// press, as a teacher going through a form with the keyboard.
async function presser(p: Programme, nom: string) {
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const b = [...document.querySelectorAll("button")].find((x) => x.textContent.trim() === arguments[0] && !x.disabled);
         b?.focus();
         return !!b && document.activeElement === b;`,
        nom,
      ),
    `the button "${nom}", focused`,
  );
  await p.session.touches(Touches.entree);
}

it("four quick arrow presses on a slider move it four steps, and the last value is stored", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await ouvrirOngletDuCours(p, "Réglages du cours");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const c = document.querySelector('input[aria-label="Points de présence maximum"]');
         if (!c) return false;
         c.focus();
         return document.activeElement === c;`,
      ),
    "the attendance points slider, focused",
  );
  await p.session.touches(Touches.droite, Touches.droite, Touches.droite, Touches.droite);
  const stockes = async () =>
    JSON.parse(
      ((await lire(p, db, "SELECT parametres_json FROM cours WHERE id = 1")) as { parametres_json: string }[])[0]!
        .parametres_json,
    );
  await attendre(async () => (await stockes()).presenceMax === 7, "presenceMax 7 in the data file");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return document.querySelector(".curseur > div.num")?.textContent === "7,0" &&
           document.querySelector('input[aria-label="Points de présence maximum"]').value === "7"`,
      ),
    "the slider showing 7,0",
  );
  expect(await stockes()).toEqual({ ...parametresParDefaut, presenceMax: 7 });
});

it("roll-call tiles: arrows move the focus in reading order, Shift+F10 opens the bonus dialog", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  // Twelve students, so that the tiles take more than one row.
  for (let id = 4; id <= 12; id++) {
    const numero = String(id).padStart(2, "0");
    await executer(p, db, "INSERT INTO etudiant (id, classe_id, numero, nom, prenom) VALUES (?, ?, ?, ?, ?)", [
      id,
      1,
      numero,
      `Nom${numero}`,
      "Élève",
    ]);
    await executer(p, db, "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) VALUES (?, ?, ?)", [
      1,
      id,
      "2025-09-01",
    ]);
  }
  await recharger(p);
  await attendre(() => cliquer(p, "Faire l'appel"), "the next session on the home screen");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const t = document.querySelectorAll("button.tuile");
         if (t.length !== 12) return false;
         t[0].focus();
         return document.activeElement === t[0];`,
      ),
    "twelve tiles, the first focused",
  );
  await p.session.touches(Touches.droite);
  expect(await focalisee(p)).toBe("Ben Bello, Présent");
  await p.session.touches(Touches.gauche, Touches.gauche);
  expect(await focalisee(p)).toBe("Ada Abena, Présent");

  const place = () =>
    p.session.executer<{ i: number; gauche: number; haut: number }>(
      `const t = [...document.querySelectorAll("button.tuile")];
       const r = document.activeElement.getBoundingClientRect();
       return { i: t.indexOf(document.activeElement), gauche: r.left, haut: r.top };`,
    );
  const depart = await place();
  await p.session.touches(Touches.bas);
  const dessous = await place();
  // The tile straight below: same column, next row.
  expect(dessous.i).toBeGreaterThan(depart.i);
  expect([dessous.gauche, dessous.haut > depart.haut]).toEqual([depart.gauche, true]);
  await p.session.touches(Touches.haut);
  expect((await place()).i).toBe(0);
  await p.session.touches(Touches.droite, Touches.droite);
  expect(await focalisee(p)).toBe("Cléo Chu, Présent");

  await p.session.toucheAvec(Touches.maj, Touches.f10);
  const dialogues = () =>
    p.session.executer<string[]>(
      `return [...document.querySelectorAll('[role="dialog"]')].map((d) => d.getAttribute("aria-label") ?? d.querySelector("h2")?.textContent ?? "")`,
    );
  await attendre(async () => (await dialogues()).length > 0, "the bonus dialog");
  expect(await dialogues()).toHaveLength(1);
  expect(await p.session.executer<string>(`return document.querySelector('[role="dialog"]').textContent`)).toContain(
    "Cléo Chu",
  );
  await p.session.touches(Touches.echap);
  await attendre(async () => (await dialogues()).length === 0, "the dialog closed");
  expect(await focalisee(p)).toBe("Cléo Chu, Présent");
  // Nothing was written: the statuses stay in the screen until validation.
  expect(await lire(p, db, "SELECT count(*) AS n FROM presence")).toEqual([{ n: 0 }]);
});

it("the start-of-year assistant: each step's first field takes the focus, and so does a new chapter", async () => {
  const p = await programmes.lancer();
  const db = await creerLeFichier(p);
  await cliquerRail(p, "Assistant de rentrée");
  await attendreFocus(p, "Nom court");
  await p.session.taper("ESTN");
  await presser(p, "Créer l'établissement");
  await attendreFocus(p, "Libellé de la classe");
  await p.session.taper("BTS SIO 1");
  await presser(p, "Créer et ajouter les étudiants");
  await attendreFocus(p, "Nom du nouvel étudiant");
  await p.session.taper(`Durand${Touches.tab}Marie${Touches.entree}`);
  await attendre(
    async () =>
      JSON.stringify(await lire(p, db, "SELECT nom, prenom FROM etudiant")) === '[{"nom":"Durand","prenom":"Marie"}]',
    "the student stored",
  );
  await attendreFocus(p, "Nom du nouvel étudiant");
  await presser(p, "Continuer avec 1 étudiants");
  await attendreFocus(p, "Matière enseignée");
  await presser(p, "Ajouter un chapitre");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return document.activeElement?.getAttribute("aria-label")?.startsWith("Titre du chapitre ") ?? false`,
      ),
    "the focus on the new chapter's title",
  );
  const titres = () =>
    p.session.executer<string[]>(
      `return [...document.querySelectorAll('input[aria-label^="Titre du chapitre "]')].map((c) => c.getAttribute("aria-label"))`,
    );
  const derniere = (await titres()).at(-1);
  expect((await focus(p)).nom).toBe(derniere);
  await p.session.taper("Réseaux");
  expect(await p.session.executer<string>(`return document.activeElement.value`)).toBe("Réseaux");
});

it("the evaluations dialog: the empty state opens its form, the focus stays inside and goes back to its opener", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await ouvrirOngletDuCours(p, "Notes et CC");
  await presser(p, "Ajouter une évaluation");
  await attendreFocus(p, "Libellé");
  expect((await focus(p)).dansDialogue).toBe(true);
  await p.session.taper("DS1");
  // Type, coefficient, scale, "Annuler", then "Ajouter".
  await p.session.touches(Touches.tab, Touches.tab, Touches.tab, Touches.tab, Touches.tab);
  expect((await focus(p)).nom).toBe("Ajouter");
  await p.session.touches(Touches.entree);
  await attendre(
    async () => JSON.stringify(await lire(p, db, "SELECT libelle FROM evaluation")) === '[{"libelle":"DS1"}]',
    "the evaluation stored",
  );
  await attendreFocus(p, "Ajouter une évaluation");
  expect((await focus(p)).dansDialogue).toBe(true);

  await p.session.touches(Touches.entree);
  await attendreFocus(p, "Libellé");
  await p.session.touches(Touches.tab, Touches.tab, Touches.tab, Touches.tab);
  expect((await focus(p)).nom).toBe("Annuler");
  await p.session.touches(Touches.entree);
  await attendreFocus(p, "Ajouter une évaluation");
  // Tab goes round the dialog without reaching the page behind it.
  const vus = new Set<string>();
  for (let i = 0; i < 6; i++) {
    await p.session.touches(Touches.tab);
    const f = await focus(p);
    expect(f.dansDialogue).toBe(true);
    vus.add(f.nom);
  }
  expect([...vus].sort()).toEqual(["Ajouter une évaluation", "Fermer", "Modifier", "Supprimer"]);
  await p.session.touches(Touches.echap);
  await attendre(() => p.session.executer<boolean>(`return !document.querySelector(".modale")`), "the dialog closed");

  // Opened from the header, it gives the focus back to that button.
  await presser(p, "Évaluations");
  await attendre(async () => (await focus(p)).dansDialogue, "the focus in the dialog");
  await p.session.touches(Touches.echap);
  await attendre(() => p.session.executer<boolean>(`return !document.querySelector(".modale")`), "the dialog closed");
  expect(await focus(p)).toEqual({ nom: "Évaluations", dansDialogue: false });
});

it("the course settings: a new chapter's title takes the focus", async () => {
  const p = await programmes.lancer();
  await ouvrirAvecUnCours(p);
  await ouvrirOngletDuCours(p, "Réglages du cours");
  await presser(p, "Ajouter un chapitre");
  await attendreFocus(p, "Titre du chapitre 1");
  await presser(p, "Ajouter un chapitre");
  await attendreFocus(p, "Titre du chapitre 2");
  await p.session.taper("Routage");
  expect(await p.session.executer<string>(`return document.activeElement.value`)).toBe("Routage");
});

it("the bonus and malus dialog: Enter in the motif confirms, once a malus has one", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await attendre(() => cliquer(p, "Faire l'appel"), "the next session on the home screen");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const t = [...document.querySelectorAll("button.tuile")].find((x) => x.getAttribute("aria-label") === "Ben Bello, Présent");
         t?.focus();
         return !!t && document.activeElement === t;`,
      ),
    "Ben's tile, focused",
  );
  await p.session.toucheAvec(Touches.maj, Touches.f10);
  await attendreFocus(p, "\u22120,50");
  await p.session.touches(Touches.entree);
  // The other three values and the five preset reasons, then the motif.
  await p.session.taper(Touches.tab.repeat(9));
  expect((await focus(p)).nom).toBe("Motif");
  // A malus without a reason is not noted: Enter leaves the dialog open.
  await p.session.touches(Touches.entree);
  expect(await p.session.executer<boolean>(`return !!document.querySelector(".modale")`)).toBe(true);
  await p.session.taper(`Retard${Touches.entree}`);
  await attendre(() => p.session.executer<boolean>(`return !document.querySelector(".modale")`), "the dialog closed");
  expect(await focalisee(p)).toBe("Ben Bello, Présent");
  expect(
    await p.session.executer<string | null>(
      `return [...document.querySelectorAll("button.tuile")].find((x) => x.getAttribute("aria-label") === "Ben Bello, Présent").querySelector(".sol")?.textContent ?? null`,
    ),
  ).toBe("\u22120,50");
  expect(await lire(p, db, "SELECT count(*) AS n FROM evenement")).toEqual([{ n: 0 }]);
});
