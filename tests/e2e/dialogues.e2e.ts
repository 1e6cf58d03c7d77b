// Dialogs and the command palette in the real web view hold the keyboard:
// real Tab and Shift+Tab presses (which WebKitGTK names "Unidentified") go
// round the dialog on top, Enter then acts on nothing behind it, Escape
// closes that dialog only, and the focus goes back where it came from.
import { expect, it } from "vitest";
import {
  cliquer,
  ouvrirLaClasse,
  executer,
  focaliserBouton,
  lire,
  ouvrirAvecUnCours,
  ouvrirOngletDuCours,
  recharger,
} from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();

// The focused element's name, whether it sits in the dialog on top (shown
// modal, the one the pointer reaches at the window's corner: the platform
// makes the rest inert), and the names of the open dialogs in the page's order.
const etat = (p: Programme) =>
  p.session.executer<{ nom: string; dansLeHaut: boolean; surLeCorps: boolean; dialogues: string[] }>(
    `const a = document.activeElement;
     const d = [...document.querySelectorAll('[role="dialog"]')];
     const haut = document.elementFromPoint(2, 2)?.closest("dialog");
     return {
       nom: a?.getAttribute("aria-label") ?? a?.textContent.trim() ?? "",
       dansLeHaut: !!haut && haut.matches(":modal") && haut.contains(a),
       surLeCorps: a === document.body,
       dialogues: d.map((x) => x.getAttribute("aria-label") ?? ""),
     };`,
  );

// The names of the dialogs the pointer would reach at the window's centre
// and at its top left corner: the one drawn on top.
const dessus = `return [...new Set([[innerWidth / 2, innerHeight / 2], [2, 2]].map(([x, y]) =>
  document.elementFromPoint(x, y)?.closest('[role="dialog"]')?.getAttribute("aria-label") ?? ""))]`;

// The records a key press that reached the page behind could change.
const tables = ["etudiant", "inscription", "seance", "presence", "evenement", "evaluation", "note", "chapitre"];
const contenu = async (p: Programme, db: string) => {
  const lignes: Record<string, unknown> = {};
  for (const t of tables) lignes[t] = await lire(p, db, `SELECT * FROM ${t} ORDER BY rowid`);
  return lignes;
};

// `n` presses of Tab, or of Shift+Tab held down through them, each one
// checked: the focus stays in the dialog on top. Gives the names visited.
async function tourner(p: Programme, n: number, maj: boolean): Promise<string[]> {
  const vus: string[] = [];
  for (let i = 0; i < n; i++) {
    if (maj) await p.session.toucheAvec(Touches.maj, Touches.tab);
    else await p.session.touches(Touches.tab);
    const e = await etat(p);
    expect(e.dansLeHaut, `press ${i + 1} (${maj ? "Shift+Tab" : "Tab"}) on "${e.nom}"`).toBe(true);
    vus.push(e.nom);
  }
  return vus;
}

// Focuses the button of text or name `nom`, then presses Enter on it.
async function presser(p: Programme, nom: string) {
  await focaliserBouton(p, nom);
  await p.session.touches(Touches.entree);
}

const attendreDialogues = (p: Programme, attendus: string[]) =>
  attendre(
    async () => JSON.stringify((await etat(p)).dialogues) === JSON.stringify(attendus),
    `the dialogs ${JSON.stringify(attendus)}`,
  );

it("the roll call's bonus dialog: Shift+Tab and Tab go round it, Enter then validates nothing behind it", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await attendre(() => cliquer(p, "Faire l'appel"), "the next session on the home screen");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const t = [...document.querySelectorAll("button.tuile")].find((x) => x.getAttribute("aria-label") === "Cléo Chu, Présent");
         t?.focus();
         return !!t && document.activeElement === t;`,
      ),
    "Cléo's tile, focused",
  );
  const avant = await contenu(p, db);
  await p.session.toucheAvec(Touches.maj, Touches.f10);
  await attendre(async () => (await etat(p)).dansLeHaut, "the focus in the bonus dialog");
  const premier = (await etat(p)).nom;
  // Backwards from its first element, more than once round.
  const arriere = await tourner(p, 25, true);
  expect(arriere).toContain(premier);
  // Then forwards, as many.
  const avantLes = await tourner(p, 25, false);
  expect(new Set(avantLes)).toEqual(new Set(arriere));
  // Back on the first element, one Shift+Tab lands on the last one, then Enter.
  await attendre(async () => {
    if ((await etat(p)).nom === premier) return true;
    await p.session.touches(Touches.tab);
    return false;
  }, "the focus back on the first element");
  await p.session.toucheAvec(Touches.maj, Touches.tab);
  expect((await etat(p)).dansLeHaut).toBe(true);
  await p.session.touches(Touches.entree);
  await p.session.touches(Touches.echap);
  await attendreDialogues(p, []);
  expect(await etat(p)).toEqual({ nom: "Cléo Chu, Présent", dansLeHaut: false, surLeCorps: false, dialogues: [] });
  // Still the roll call, and nothing was written.
  expect(await p.session.executer<number>(`return document.querySelectorAll("button.tuile").length`)).toBe(3);
  expect(await contenu(p, db)).toEqual(avant);
});

it("the paste dialog of a class list: keys typed after Shift+Tab reach no field behind it", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await executer(p, db, "INSERT INTO classe (id, etablissement_id, libelle) VALUES (?, ?, ?)", [2, 1, "L3 Info"]);
  await recharger(p);
  await ouvrirLaClasse(p, "L3 Info");
  const avant = await contenu(p, db);
  await presser(p, "Coller une liste");
  await attendre(async () => (await etat(p)).nom === "Liste brute", "the focus on the raw list");
  expect((await etat(p)).dialogues).toEqual(["Coller une liste d'étudiants"]);
  await tourner(p, 6, true);
  await tourner(p, 6, false);
  await attendre(async () => {
    if ((await etat(p)).nom === "Liste brute") return true;
    await p.session.touches(Touches.tab);
    return false;
  }, "the focus back on the raw list");
  await p.session.toucheAvec(Touches.maj, Touches.tab);
  expect((await etat(p)).dansLeHaut).toBe(true);
  await p.session.taper("Zola");
  expect((await etat(p)).dialogues).toEqual(["Coller une liste d'étudiants"]);
  expect(
    await p.session.executer<string>(`return document.querySelector('[aria-label="Nom du nouvel étudiant"]').value`),
  ).toBe("");
  await p.session.touches(Touches.echap);
  await attendreDialogues(p, []);
  expect(await etat(p)).toEqual({ nom: "Coller une liste", dansLeHaut: false, surLeCorps: false, dialogues: [] });
  expect(await contenu(p, db)).toEqual(avant);
});

it("the palette over the evaluations dialog: it holds Tab, Escape closes it alone, then the dialog", async () => {
  const p = await programmes.lancer();
  await ouvrirAvecUnCours(p);
  await ouvrirOngletDuCours(p, "Notes et CC");
  await presser(p, "Évaluations");
  await attendre(async () => (await etat(p)).dansLeHaut, "the focus in the evaluations dialog");
  const [dialogue] = (await etat(p)).dialogues;
  const dansLeDialogue = (await etat(p)).nom;
  await p.session.toucheAvec(Touches.controle, "k");
  await attendreDialogues(p, ["Palette de commandes", dialogue!]);
  // The palette is drawn over the dialog, which is inert under it.
  expect(await p.session.executer<string[]>(dessus)).toEqual(["Palette de commandes"]);
  await attendre(async () => (await etat(p)).nom === "Recherche", "the focus on the palette's search");
  // Its search and its entries, twice round each way.
  await tourner(p, 14, false);
  await tourner(p, 14, true);
  await p.session.touches(Touches.echap);
  await attendreDialogues(p, [dialogue!]);
  expect(await etat(p)).toMatchObject({ nom: dansLeDialogue, dansLeHaut: true });
  await p.session.touches(Touches.echap);
  await attendreDialogues(p, []);
  expect(await etat(p)).toEqual({ nom: "Évaluations", dansLeHaut: false, surLeCorps: false, dialogues: [] });
});

it("the palette gives the focus back to its opener, or after a choice to the new screen's heading", async () => {
  const p = await programmes.lancer();
  await ouvrirAvecUnCours(p);
  await focaliserBouton(p, "Faire l'appel", "main");
  await p.session.toucheAvec(Touches.controle, "k");
  await attendreDialogues(p, ["Palette de commandes"]);
  await tourner(p, 10, false);
  await p.session.touches(Touches.echap);
  await attendreDialogues(p, []);
  expect(await etat(p)).toEqual({ nom: "Faire l'appel", dansLeHaut: false, surLeCorps: false, dialogues: [] });

  await p.session.toucheAvec(Touches.controle, "k");
  await attendre(async () => (await etat(p)).nom === "Recherche", "the focus on the palette's search");
  await p.session.taper(`sauvegarde${Touches.entree}`);
  await attendreDialogues(p, []);
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const a = document.activeElement;
         return a?.tagName === "H1" && a.textContent === "Réglages et sauvegarde";`,
      ),
    "the focus on the settings screen's heading",
  );
  // The next Tab goes on from the heading, not from the logo.
  await p.session.touches(Touches.tab);
  expect(
    await p.session.executer<boolean>(`return !!document.activeElement?.closest("main")`),
    "the focus after the heading in the screen",
  ).toBe(true);
});
