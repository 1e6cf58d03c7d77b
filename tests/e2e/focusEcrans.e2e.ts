// Where the focus goes in the real window when the screen changes, and a
// teacher's morning done with the keyboard alone: real key presses
// (WebDriver actions), the data file read afterwards.
import { expect, it } from "vitest";
import { executer, lire, ouvrirAvecUnCours, recharger } from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();

interface Focus {
  balise: string;
  nom: string;
  // The name only starts so (a rail entry, its class under its course).
  debut?: boolean;
  // A tab, selected: the bar may be drawn again or kept, its tab with it.
  onglet?: boolean;
}

interface FocusVu {
  balise: string;
  nom: string;
  // Another element than the one focused when the step began.
  nouveau: boolean;
  selectionne: boolean;
}

// The focused element: its tag and its accessible name (else its text).
const focus = (p: Programme) =>
  p.session.executer<FocusVu>(
    `const a = document.activeElement ?? document.body;
     return {
       balise: a.tagName.toLowerCase(),
       nom: (a.getAttribute("aria-label") ?? a.textContent).trim(),
       nouveau: a !== window.focusAvantLEtape,
       selectionne: a.getAttribute("aria-selected") === "true",
     };`,
  );

const correspond = (vu: FocusVu, attendu: Focus) =>
  vu.balise === attendu.balise && (attendu.debut ? vu.nom.startsWith(attendu.nom) : vu.nom === attendu.nom);

// Waits until the focus is on `attendu`, an element other than the one
// focused when `retenirLeFocus` was last called.
async function attendreFocus(p: Programme, attendu: Focus) {
  let vu: FocusVu | null = null;
  await attendre(async () => {
    vu = await focus(p);
    return (attendu.onglet ? vu.selectionne : vu.nouveau) && correspond(vu, attendu);
  }, `the focus on <${attendu.balise}> "${attendu.nom}"`).catch((e: unknown) => {
    throw new Error(`${String(e)}; last seen ${JSON.stringify(vu)}`);
  });
  expect(vu!.balise).not.toBe("body");
}

const retenirLeFocus = (p: Programme) => p.session.executer("window.focusAvantLEtape = document.activeElement");

// Enter on the focused control, then the focus on `attendu`.
async function entreeVers(p: Programme, attendu: Focus) {
  await retenirLeFocus(p);
  await p.session.touches(Touches.entree);
  await attendreFocus(p, attendu);
}

const titre = (nom: string): Focus => ({ balise: "h1", nom });
const bouton = (nom: string): Focus => ({ balise: "button", nom });
const onglet = (nom: string): Focus => ({ balise: "button", nom, onglet: true });

// Scripts that find a button: by its exact text or name, or a rail entry
// by the start of its text.
const parNom = (nom: string) =>
  `[...document.querySelectorAll("button")].find((x) => !x.disabled && (x.textContent.trim() === ${JSON.stringify(nom)} || x.getAttribute("aria-label") === ${JSON.stringify(nom)}))`;
const duRail = (debut: string) =>
  `[...document.querySelectorAll("nav.rail button")].find((x) => x.textContent.startsWith(${JSON.stringify(debut)}))`;

// Puts the focus on the button, then presses Enter on it.
async function presser(p: Programme, trouver: string, description: string) {
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const b = ${trouver};
         b?.focus();
         return !!b && document.activeElement === b;`,
      ),
    `${description}, focused`,
  );
  await p.session.touches(Touches.entree);
}

// Presses Tab (Shift+Tab when `arriere`), one press at a time, until the
// focused element is `attendu`.
async function tabulerJusqua(p: Programme, attendu: Focus, arriere = false) {
  for (let i = 0; i < 60; i++) {
    if (correspond(await focus(p), attendu)) return;
    if (arriere) await p.session.toucheAvec(Touches.maj, Touches.tab);
    else await p.session.touches(Touches.tab);
  }
  throw new Error(`Tab never reached <${attendu.balise}> "${attendu.nom}"`);
}

it("after every action that changes the screen the focus is on the new screen's heading or first action", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await executer(
    p,
    db,
    "INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) VALUES (1, 1, 'DS1', 'DS', 1, 20)",
  );
  await recharger(p);

  const etapes: [string, () => Promise<void>, Focus][] = [
    ["the rail's course", () => presser(p, duRail("Algorithmique"), "the rail's course"), titre("Algorithmique")],
    ["the tab « Étudiants »", () => presser(p, parNom("Étudiants"), "the tab"), onglet("Étudiants")],
    ["a student's row", () => presser(p, parNom("Ada Abena"), "Ada's row"), titre("Ada Abena")],
    [
      "« ← Revenir aux étudiants »",
      () => presser(p, parNom("← Revenir aux étudiants"), "the back button"),
      titre("Algorithmique"),
    ],
    ["the tab « Étudiants » again", () => presser(p, parNom("Étudiants"), "the tab"), onglet("Étudiants")],
    [
      "« Gérer les inscrits »",
      () => presser(p, parNom("Gérer les inscrits"), "the enrolment button"),
      titre("Algorithmique"),
    ],
    ["the rail's course again", () => presser(p, duRail("Algorithmique"), "the rail's course"), titre("Algorithmique")],
    ["the tab « Notes et CC »", () => presser(p, parNom("Notes et CC"), "the tab"), onglet("Notes et CC")],
    [
      "« Revenir à la grille »",
      async () => {
        await presser(p, parNom("Saisie en rafale"), "the fast entry's button");
        await presser(p, parNom("Revenir à la grille"), "the way back to the grid");
      },
      bouton("Saisie en rafale"),
    ],
    ["the logo", () => presser(p, parNom("Velmor"), "the logo"), titre("Mes enseignements")],
    [
      "« Faire l'appel »",
      () => presser(p, parNom("Faire l'appel"), "the roll call's button"),
      bouton("Ada Abena, Présent"),
    ],
    [
      "the validation",
      () => presser(p, parNom("Valider et ouvrir la fiche de séance"), "the validation"),
      titre("Séance 1"),
    ],
    [
      "« Corriger l'appel »",
      () => presser(p, parNom("Corriger l'appel"), "the correction"),
      bouton("Ada Abena, Présent"),
    ],
    ["the roll call's « Fermer »", () => presser(p, parNom("Fermer"), "the roll call's close"), titre("Algorithmique")],
    ["« Modifier »", () => presser(p, parNom("Modifier"), "the session's edit button"), titre("Séance 1")],
    [
      "« ← Revenir au velmor de texte »",
      () => presser(p, parNom("← Revenir au velmor de texte"), "the back button"),
      titre("Algorithmique"),
    ],
    [
      "the palette's choice",
      async () => {
        await p.session.toucheAvec(Touches.controle, "k");
        await attendre(
          () =>
            p.session.executer<boolean>(`return document.activeElement?.getAttribute("aria-label") === "Recherche"`),
          "the palette's search, focused",
        );
        await p.session.taper(`Établissements${Touches.entree}`);
      },
      titre("Établissements et classes"),
    ],
    ["a class's row", () => presser(p, parNom("L2 Info A"), "the class's row"), titre("L2 Info A")],
  ];
  for (const [nom, agir, attendu] of etapes) {
    await retenirLeFocus(p);
    await agir();
    await attendreFocus(p, attendu).catch((e: unknown) => {
      throw new Error(`after ${nom}: ${String(e)}`);
    });
  }
  // The roll call was validated once, everyone present.
  expect(await lire(p, db, "SELECT etudiant_id, statut FROM presence ORDER BY etudiant_id")).toEqual([
    { etudiant_id: 1, statut: "present" },
    { etudiant_id: 2, statut: "present" },
    { etudiant_id: 3, statut: "present" },
  ]);
});

it("keyboard only: a class's list, a late student, a roll call with a bonus from a tile, ten marks in the fast entry", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  for (let id = 1; id <= 5; id++)
    await executer(
      p,
      db,
      "INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) VALUES (?, 1, ?, 'DS', 1, 20)",
      [id, `DS${id}`],
    );
  await recharger(p);

  // From the home screen, with Tab and Enter only, to the class's list.
  await tabulerJusqua(p, bouton("Établissements et classes"));
  await entreeVers(p, titre("Établissements et classes"));
  await tabulerJusqua(p, bouton("L2 Info A"));
  await entreeVers(p, titre("L2 Info A"));
  await tabulerJusqua(p, { balise: "input", nom: "Nom du nouvel étudiant" });
  await p.session.taper(`Diallo${Touches.tab}Dina${Touches.entree}`);
  await attendre(
    async () =>
      JSON.stringify(
        await lire(
          p,
          db,
          "SELECT e.nom, i.cours_id FROM etudiant e JOIN inscription i ON i.etudiant_id = e.id WHERE e.prenom = 'Dina'",
        ),
      ) === '[{"nom":"Diallo","cours_id":1}]',
    "the late student stored, enrolled in the class's course",
  );

  // Back to the home screen by the logo, then the roll call of today's session.
  await tabulerJusqua(p, bouton("Velmor"), true);
  await entreeVers(p, titre("Mes enseignements"));
  await tabulerJusqua(p, bouton("Faire l'appel"));
  await entreeVers(p, bouton("Ada Abena, Présent"));
  // The tile says how to reach its bonus dialog.
  expect(
    await p.session.executer<string | null>(`return document.activeElement.getAttribute("aria-keyshortcuts")`),
  ).toBe("Shift+F10 ContextMenu");
  await p.session.touches(Touches.droite);
  await attendreFocus(p, bouton("Ben Bello, Présent"));
  await p.session.toucheAvec(Touches.maj, Touches.f10);
  await attendreFocus(p, bouton("\u22120,50"));
  await tabulerJusqua(p, bouton("+0,50"));
  await p.session.touches(Touches.entree);
  await tabulerJusqua(p, { balise: "input", nom: "Motif" });
  await p.session.taper(`Bonne réponse${Touches.entree}`);
  await attendreFocus(p, bouton("Ben Bello, Présent"));
  await p.session.touches(Touches.droite, Touches.entree);
  await attendreFocus(p, bouton("Cléo Chu, Absent"));
  await tabulerJusqua(p, bouton("Valider et ouvrir la fiche de séance"));
  await entreeVers(p, titre("Séance 1"));
  expect(await lire(p, db, "SELECT etudiant_id, statut FROM presence ORDER BY etudiant_id")).toEqual([
    { etudiant_id: 1, statut: "present" },
    { etudiant_id: 2, statut: "present" },
    { etudiant_id: 3, statut: "absent" },
    { etudiant_id: 4, statut: "present" },
  ]);
  expect(await lire(p, db, "SELECT etudiant_id, valeur, motif FROM evenement")).toEqual([
    { etudiant_id: 2, valeur: 0.5, motif: "Bonne réponse" },
  ]);

  // The course from the rail, its grades tab, the fast entry: ten marks.
  await tabulerJusqua(p, { balise: "button", nom: "Algorithmique", debut: true }, true);
  await entreeVers(p, titre("Algorithmique"));
  await tabulerJusqua(p, bouton("Notes et CC"));
  await entreeVers(p, onglet("Notes et CC"));
  await tabulerJusqua(p, bouton("Saisie en rafale"));
  await p.session.touches(Touches.entree);
  const notes: [string, string[]][] = [
    ["Ada Abena", ["12", "13,5", "8", "20", "0"]],
    ["Ben Bello", ["9,25", "14", "17", "11", "6,5"]],
  ];
  for (const [etudiant, ligne] of notes) {
    await attendre(
      () =>
        p.session.executer<boolean>(
          `return [...document.querySelectorAll("main h1")].some((h) => h.textContent === arguments[0]) &&
             document.activeElement === document.querySelector("main input")`,
          etudiant,
        ),
      `the first field of ${etudiant}, focused`,
    );
    await p.session.taper(ligne.join(Touches.tab) + Touches.entree);
  }
  const attendues = [
    { evaluation_id: 1, etudiant_id: 1, valeur: 12 },
    { evaluation_id: 1, etudiant_id: 2, valeur: 9.25 },
    { evaluation_id: 2, etudiant_id: 1, valeur: 13.5 },
    { evaluation_id: 2, etudiant_id: 2, valeur: 14 },
    { evaluation_id: 3, etudiant_id: 1, valeur: 8 },
    { evaluation_id: 3, etudiant_id: 2, valeur: 17 },
    { evaluation_id: 4, etudiant_id: 1, valeur: 20 },
    { evaluation_id: 4, etudiant_id: 2, valeur: 11 },
    { evaluation_id: 5, etudiant_id: 1, valeur: 0 },
    { evaluation_id: 5, etudiant_id: 2, valeur: 6.5 },
  ];
  const ecrites = () =>
    lire(p, db, "SELECT evaluation_id, etudiant_id, valeur FROM note ORDER BY evaluation_id, etudiant_id");
  await attendre(
    async () => JSON.stringify(await ecrites()) === JSON.stringify(attendues),
    "the ten marks stored",
  ).catch(async () => expect(await ecrites()).toEqual(attendues));
});
