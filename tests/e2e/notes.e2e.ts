// The grades tab in the real window: marks corrected with the pointer, and a
// grid of many evaluations read whole at the usual window sizes.
import { expect, it } from "vitest";
import { cliquer, executer, lire, ouvrirAvecUnCours, ouvrirNotes, recharger, taille } from "./donneesDeTest";
import { aSonCentre, lignesDe } from "./mesures";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";
import type { ReferenceElement } from "./webdriver";

const programmes = utiliserProgrammes();

// `n` evaluations on /20 of the course of `ouvrirAvecUnCours`, with `notes`
// as [evaluation id, student id, value]; the page is reloaded.
async function avecEvaluations(p: Programme, db: string, n: number, notes: [number, number, number][]): Promise<void> {
  for (let id = 1; id <= n; id++) {
    const insertion =
      "INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) VALUES (?, 1, ?, 'DS', 1, 20)";
    await executer(p, db, insertion, [id, `Devoir ${id}`]);
  }
  for (const ligne of notes) {
    await executer(p, db, "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES (?, ?, ?)", ligne);
  }
  await recharger(p);
}

// Students 4 to `n` added to the course of `ouvrirAvecUnCours`, before `avecEvaluations`.
async function avecEtudiants(p: Programme, db: string, n: number): Promise<void> {
  for (let id = 4; id <= n; id++) {
    await executer(p, db, "INSERT INTO etudiant (id, classe_id, numero, nom, prenom) VALUES (?, 1, ?, ?, ?)", [
      id,
      String(id).padStart(2, "0"),
      `Nom${id}`,
      `Prénom${id}`,
    ]);
    const inscription = "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) VALUES (1, ?, '2025-09-01')";
    await executer(p, db, inscription, [id]);
  }
}

const champ = (p: Programme, nom: string) =>
  attendre(
    () => p.session.executer<ReferenceElement | null>(`return document.querySelector(\`input[aria-label="${nom}"]\`)`),
    `the field ${nom}`,
  );

// The focused field's name, text and selection.
const focus = (p: Programme) =>
  p.session.executer<{ nom: string | null; texte: string; debut: number | null; fin: number | null }>(
    `const c = document.activeElement;
     return { nom: c.getAttribute("aria-label"), texte: c.value, debut: c.selectionStart, fin: c.selectionEnd };`,
  );

const largeur = (p: Programme, e: ReferenceElement) =>
  p.session.executer<number>("return arguments[0].getBoundingClientRect().width", e);

async function noteStockee(
  p: Programme,
  db: string,
  evaluation: number,
  etudiant: number,
  attendue: number,
): Promise<void> {
  await attendre(async () => {
    const lignes = (await lire(p, db, "SELECT valeur FROM note WHERE evaluation_id = ? AND etudiant_id = ?", [
      evaluation,
      etudiant,
    ])) as { valeur: number }[];
    return lignes[0]?.valeur === attendue;
  }, `the mark ${attendue} of student ${etudiant} in evaluation ${evaluation}`);
}

it("selects a mark's whole text on the click that brings the focus in, and edits on a later click", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  // Ada is student 1, Ben student 2.
  await avecEvaluations(p, db, 2, [
    [1, 1, 1],
    [1, 2, 12],
    [2, 1, 14],
  ]);
  await ouvrirNotes(p);

  // The click in the middle of "1" brings the focus in: "9" replaces it.
  await p.session.cliquerA(await champ(p, "Devoir 1 · Ada Abena"));
  expect(await focus(p)).toEqual({ nom: "Devoir 1 · Ada Abena", texte: "1", debut: 0, fin: 1 });
  await p.session.taper("9" + Touches.tab);
  await noteStockee(p, db, 1, 1, 9);

  // Tab brought the focus into the next field; a click at its right end now
  // places the caret there.
  const tp = await champ(p, "Devoir 2 · Ada Abena");
  await attendre(async () => (await focus(p)).nom === "Devoir 2 · Ada Abena", "the focus in Ada's second mark");
  await p.session.cliquerA(tp, (await largeur(p, tp)) / 2 - 4);
  expect(await focus(p)).toEqual({ nom: "Devoir 2 · Ada Abena", texte: "14", debut: 2, fin: 2 });
  await p.session.taper(Touches.retourArriere + "6" + Touches.entree);
  await noteStockee(p, db, 2, 1, 16);

  // A click at the right end of "12" of a field not focused still selects it all.
  const ben = await champ(p, "Devoir 1 · Ben Bello");
  await p.session.cliquerA(ben, (await largeur(p, ben)) / 2 - 4);
  expect(await focus(p)).toEqual({ nom: "Devoir 1 · Ben Bello", texte: "12", debut: 0, fin: 2 });
  await p.session.taper("15" + Touches.tab);
  await noteStockee(p, db, 1, 2, 15);

  // The fast entry's fields: the first one has the focus, a click in the second selects its text.
  await attendre(() => cliquer(p, "Saisie en rafale"), "the fast entry button");
  const rafale = await champ(p, "Ada Abena — Devoir 2 · coef 1 · sur 20");
  await attendre(
    async () => (await focus(p)).nom === "Ada Abena — Devoir 1 · coef 1 · sur 20",
    "the focus in the first fast field",
  );
  await p.session.cliquerA(rafale, -(await largeur(p, rafale)) / 2 + 6);
  expect(await focus(p)).toEqual({ nom: "Ada Abena — Devoir 2 · coef 1 · sur 20", texte: "16", debut: 0, fin: 2 });
  await p.session.taper("8" + Touches.entree);
  await noteStockee(p, db, 2, 1, 8);
});

it.each([
  [1320, 860],
  [900, 620],
])("shows every result of ten evaluations at %ix%i, the page no wider than the window", async (l, h) => {
  const p = await programmes.lancer();
  await taille(p, l, h);
  const db = await ouvrirAvecUnCours(p);
  const notes: [number, number, number][] = [];
  for (let e = 1; e <= 10; e++) for (let s = 1; s <= 3; s++) notes.push([e, s, (e + s) % 21]);
  await avecEvaluations(p, db, 10, notes);
  await ouvrirNotes(p);

  // Scrolled to the grid's right end: every result of the first row and its
  // head are drawn where they are, the student's name stays at the left.
  const vu = await p.session.executer<Record<string, unknown>>(
    `const panneau = document.querySelector("table").parentElement;
     const ligne = panneau.querySelector("tbody tr");
     panneau.scrollLeft = panneau.scrollWidth;
     ligne.scrollIntoView({ block: "center" });
     const aSonCentre = (e) => {
       const r = e.getBoundingClientRect();
       return e.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
     };
     const tetes = [...panneau.querySelectorAll("thead th")];
     const nom = ligne.firstElementChild;
     const lignesDuNom = (${lignesDe})(nom);
     const gaucheDuNom = Math.round(nom.getBoundingClientRect().left - panneau.getBoundingClientRect().left);
     return {
       defileDansLePanneau: panneau.scrollLeft > 0,
       resultats: [...ligne.children].slice(-4).map((c) => [c.textContent, aSonCentre(c)]),
       tetes: tetes.slice(-4).map((c) => [c.textContent, aSonCentre(c)]),
       nom: [nom.textContent, aSonCentre(nom), gaucheDuNom, lignesDuNom],
       largeurPage: document.documentElement.scrollWidth === document.documentElement.clientWidth,
     };`,
  );
  expect(vu).toEqual({
    defileDansLePanneau: true,
    // Ada's marks 2 to 11, no session counted, no bonus.
    resultats: [
      ["6,50", true],
      ["—", true],
      ["—", true],
      ["6,50", true],
    ],
    tetes: [
      ["Moyenne", true],
      ["Présence", true],
      ["Bonus", true],
      ["CC final", true],
    ],
    nom: ["Ada Abena", true, 0, 1],
    largeurPage: true,
  });

  // The calculation detail is drawn over by nothing.
  const detail = await p.session.executer<[string, boolean]>(
    `const h = [...document.querySelectorAll("section.bloc")]
       .find((b) => b.querySelector("header")?.textContent === "Détail du calcul")
       .querySelector("h3");
     h.scrollIntoView({ block: "center" });
     const r = h.getBoundingClientRect();
     return [h.textContent, h.contains(document.elementFromPoint(r.left + 4, r.top + r.height / 2))];`,
  );
  expect(detail).toEqual(["Ada Abena", true]);

  // The evaluations dialog: each row's two buttons side by side, each row one
  // line high (a button or a line of text, and the cell's padding).
  await attendre(() => cliquer(p, "Évaluations"), "the evaluations button");
  const dialogue = await attendre(
    () =>
      p.session.executer<boolean[] | null>(
        `const lignes = [...document.querySelectorAll(".modale tbody tr")];
         if (lignes.length === 0) return null;
         return lignes.map((l) => {
           const [m, s] = [...l.querySelectorAll("button")].map((b) => b.getBoundingClientRect());
           const texte = parseFloat(getComputedStyle(l.cells[0]).lineHeight);
           const unRang = Math.ceil(Math.max(m.height, texte)) + 18 + 1;
           return m.top === s.top && m.right <= s.left && l.getBoundingClientRect().height <= unRang;
         });`,
      ),
    "the evaluations dialog",
  );
  expect(dialogue).toEqual(Array(10).fill(true));
});

it("keeps the field that keys move the focus to in view, clear of the grid's head and student column", async () => {
  const p = await programmes.lancer();
  await taille(p, 900, 620);
  const db = await ouvrirAvecUnCours(p);
  await avecEtudiants(p, db, 30);
  await avecEvaluations(p, db, 10, []);
  await ouvrirNotes(p);

  // The focused field's name and whether it is the element drawn at its centre.
  const vu = () =>
    p.session.executer<[string | null, boolean]>(
      `const c = document.activeElement;
       const r = c.getBoundingClientRect();
       return [c.getAttribute("aria-label"), document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === c];`,
    );
  await p.session.cliquerA(await champ(p, "Devoir 1 · Ada Abena"));
  await p.session.taper(Touches.bas.repeat(25));
  expect(await vu()).toEqual(["Devoir 1 · Prénom26 Nom26", true]);
  await p.session.taper(Touches.tab.repeat(9));
  expect(await vu()).toEqual(["Devoir 10 · Prénom26 Nom26", true]);
  await p.session.agir([
    {
      type: "key",
      id: "clavier",
      actions: [
        { type: "keyDown", value: Touches.maj },
        ...Array.from({ length: 9 }, () => [
          { type: "keyDown", value: Touches.tab },
          { type: "keyUp", value: Touches.tab },
        ]).flat(),
        { type: "keyUp", value: Touches.maj },
      ],
    },
  ]);
  expect(await vu()).toEqual(["Devoir 1 · Prénom26 Nom26", true]);
  await p.session.taper(Touches.haut.repeat(20));
  expect(await vu()).toEqual(["Devoir 1 · Prénom6 Nom6", true]);
});

// GTK's scroll bars are drawn over the content and take the clicks under
// them: a field at the grid's bottom or right edge would be out of the
// pointer's reach (WebDriver then finds the field not interactable).
it.each([
  [1320, 860],
  [900, 620],
])(
  "focuses the last row's mark fields by a pointer click at their centre, the grid scrolled to its end, at %ix%i",
  async (l, h) => {
    const p = await programmes.lancer();
    await taille(p, l, h);
    const db = await ouvrirAvecUnCours(p);
    await avecEtudiants(p, db, 40);
    await avecEvaluations(p, db, 10, []);
    await ouvrirNotes(p);

    // The first marks with the grid at its left edge, the last one at its right edge.
    for (const [nom, gauche] of [
      ["Devoir 2 · Prénom40 Nom40", "0"],
      ["Devoir 10 · Prénom40 Nom40", "g.scrollWidth"],
    ] as const) {
      await p.session.executer(
        `document.activeElement.blur();
       const g = document.querySelector(".grille-notes");
       g.scrollTop = g.scrollHeight;
       g.scrollLeft = ${gauche};`,
      );
      await p.session.cliquerA(await champ(p, nom));
      await attendre(async () => (await focus(p)).nom === nom, `the focus in ${nom}`);
      expect(
        await p.session.executer<boolean>(`const g = document.querySelector(".grille-notes");
        return g.scrollTop + g.clientHeight >= g.scrollHeight - 1 && g.scrollHeight > g.clientHeight;`),
      ).toBe(true);
    }
  },
);

// The heavy year's longest name, and evaluation heads longer than a mark.
const libellesEvaluations = ["DS 1", "TP réseau", "Oral de synthèse", "Contrôle 4", "Contrôle 5", "Contrôle 6"];

it.each([
  [1320, 860],
  [900, 620],
])("keeps every mark field one width and the results in view over 1 to 10 evaluations at %ix%i", async (l, h) => {
  const p = await programmes.lancer();
  await taille(p, l, h);
  const db = await ouvrirAvecUnCours(p);
  await executer(p, db, "UPDATE etudiant SET prenom = 'Maximilien', nom = 'Ould Mohamed Lemine 5' WHERE id = 1");
  await avecEtudiants(p, db, 40);
  let faites = 0;
  for (const n of [1, 3, 6, 10]) {
    for (; faites < n; faites++) {
      const insertion =
        "INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) VALUES (?, 1, ?, 'DS', ?, 20)";
      await executer(p, db, insertion, [
        faites + 1,
        libellesEvaluations[faites] ?? `Contrôle ${faites + 1}`,
        faites === 2 ? 1.5 : 1,
      ]);
      await executer(p, db, "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES (?, 1, 12.5)", [faites + 1]);
    }
    await recharger(p);
    await ouvrirNotes(p);
    // As shown, before any scroll: the fields' and their cells' widths, the
    // results and their heads drawn where they are, the name's lines, the
    // panel's height; then the panel brought whole into the window, and
    // scrolled to its right end, where the last mark is drawn clear of the
    // results.
    const vu = await p.session.executerAsync<Record<string, unknown>>(
      `const fin = arguments[arguments.length - 1];
       document.fonts.ready.then(() => requestAnimationFrame(() => {
         const panneau = document.querySelector(".grille-notes");
         const ligne = panneau.querySelector("tbody tr");
         const aSonCentre = ${aSonCentre};
         const champs = [...ligne.querySelectorAll("input")];
         const vu = {
           champs: [...new Set(champs.map((c) => c.getBoundingClientRect().width))],
           cellules: [...new Set(champs.map((c) => c.closest("td").getBoundingClientRect().width))],
           defile: panneau.scrollLeft,
           resultats: [...ligne.cells].slice(-4).map(aSonCentre),
           tetes: [...panneau.querySelectorAll("thead th")].slice(-4).map(aSonCentre),
           lignesDuNom: (${lignesDe})(ligne.cells[0]),
           pasPlusHautQueLaFenetre: panneau.getBoundingClientRect().height <= innerHeight,
         };
         panneau.scrollIntoView({ block: "end" });
         const r = panneau.getBoundingClientRect();
         vu.panneauDansLaFenetre = r.top >= 0 && r.bottom <= innerHeight;
         panneau.scrollLeft = panneau.scrollWidth;
         const dernier = champs[champs.length - 1];
         dernier.scrollIntoView({ block: "center" });
         vu.dernierChamp = document.elementFromPoint(
           dernier.getBoundingClientRect().left + 4, dernier.getBoundingClientRect().top + 4) === dernier;
         vu.largeurPage = document.documentElement.scrollWidth === innerWidth;
         scrollTo(0, 0);
         fin(vu);
       }));`,
    );
    expect({ n, ...vu }).toEqual({
      n,
      champs: [74],
      cellules: [86],
      defile: 0,
      resultats: [true, true, true, true],
      tetes: [true, true, true, true],
      lignesDuNom: 2,
      pasPlusHautQueLaFenetre: true,
      panneauDansLaFenetre: true,
      dernierChamp: true,
      largeurPage: true,
    });
  }
});
