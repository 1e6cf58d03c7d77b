// A teacher's year in the real window: a class of 40, twenty courses with
// drafts in the rail, a course of 60 sessions. Row heights, the rail, scroll
// positions and numbers typed with a decimal comma.
import { expect, it } from "vitest";
import {
  defilement,
  finDuRail,
  nouveauCours,
  ouvrirJournal,
  ouvrirListeEtudiants,
  ouvrirUneAnneeChargee,
  placeFacultatif,
} from "./anneeDeTest";
import { attendreTitre, cliquer, cliquerRail, executer, lire, recharger, taille, titre } from "./donneesDeTest";
import { attendre, utiliserProgrammes } from "./programme";
import type { ReferenceElement } from "./webdriver";

const programmes = utiliserProgrammes();

it("a heavy year at 1320x860: one-line student rows, round bubbles, a rail of its own, screens from their top", async () => {
  const p = await programmes.lancer();
  await ouvrirUneAnneeChargee(p);
  await taille(p, 1320, 860);

  const bulles = await p.session.executer<number[][]>(
    `return [...document.querySelectorAll("nav.rail .bulle")].map((b) => {
       const r = b.getBoundingClientRect(), i = b.closest("button").getBoundingClientRect();
       return [r.width, r.height, Math.abs(r.top + r.bottom - i.top - i.bottom) / 2];
     });`,
  );
  expect(bulles).toHaveLength(20);
  for (const [largeur, hauteur, decalage] of bulles) {
    expect(largeur).toBeLessThan(26);
    expect(hauteur).toBeLessThan(18);
    expect(decalage).toBeLessThan(1);
  }

  // At the page's top the rail starts below the header bar: its end is in
  // the window all the same, and a short screen does not scroll for it.
  expect(await defilement(p)).toBe(0);
  expect(await finDuRail(p)).toEqual({ rail: true, dedans: true, touche: true, roule: true });
  await cliquerRail(p, "Réglages et sauvegarde");
  await attendreTitre(p, "Réglages et sauvegarde");
  expect(await finDuRail(p)).toEqual({ rail: true, dedans: true, touche: true, roule: true });
  expect(await p.session.executer<number>("return document.documentElement.scrollHeight")).toBe(860);

  await ouvrirListeEtudiants(p);
  const lignes = await p.session.executer<{ hauteurs: number[]; boutons: number[] }>(
    // The student rows drawn (those in view and a margin), the entry row left out.
    `const rangs = [...document.querySelectorAll("tbody tr[data-index]")];
     return { hauteurs: rangs.map((r) => r.getBoundingClientRect().height),
              boutons: rangs.map((r) => new Set([...r.lastElementChild.querySelectorAll("button")]
                .map((b) => Math.round(b.getBoundingClientRect().top))).size) };`,
  );
  expect(Math.max(...lignes.hauteurs)).toBeLessThan(50);
  expect(lignes.boutons.length).toBeGreaterThan(10);
  expect(lignes.boutons).toEqual(Array(lignes.boutons.length).fill(1));
  const place = await placeFacultatif(p);
  expect(place.texte).toBeLessThanOrEqual(place.boite);

  // The long list scrolled to its end: the rail's last entry is still there.
  await p.session.executer("scrollTo(0, document.documentElement.scrollHeight)");
  await attendre(async () => (await defilement(p)) > 1000, "the list scrolled down");
  expect(await finDuRail(p)).toEqual({ rail: true, dedans: true, touche: true, roule: true });

  // From the scrolled list to the long class log: it starts at its top.
  await ouvrirJournal(p);
  expect(await defilement(p)).toBe(0);
  await attendre(async () => (await finDuRail(p)).rail, "the rail's end in the window at the new screen's top");
  expect(await finDuRail(p)).toEqual({ rail: true, dedans: true, touche: true, roule: true });
  const journal = await p.session.executer<{ lignesParCellule: number[]; largeur: number; cellules: string[] }>(
    `const lignes = (td) => { const r = document.createRange(); r.selectNodeContents(td); return r.getClientRects().length; };
     const rangs = [...document.querySelectorAll("tr.ligne-active")];
     return { lignesParCellule: [...new Set(rangs.flatMap((r) => [lignes(r.children[1]), lignes(r.children[2])]))],
              largeur: document.documentElement.scrollWidth,
              cellules: [rangs[57].children[1].textContent, rangs[57].children[2].textContent] };`,
  );
  expect(journal).toEqual({ lignesParCellule: [1], largeur: 1320, cellules: ["17 déc.", "1 h 30"] });

  // A row click changes only the query: the place is kept.
  await p.session.executer("scrollTo(0, 1200)");
  await attendre(async () => (await defilement(p)) === 1200, "the class log scrolled");
  await p.session.executer(`setTimeout(() => document.querySelectorAll("tr.ligne-active")[30].click(), 0)`);
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return document.querySelectorAll("tr.ligne-active")[30].getAttribute("aria-selected") === "true"`,
      ),
    "the session selected",
  );
  expect(await defilement(p)).toBe(1200);
  await attendre(() => cliquer(p, "Modifier"), "the panel's Modifier");
  await attendreTitre(p, "Séance 31");
  expect(await defilement(p)).toBe(0);
  await cliquerRail(p, "Réglages et sauvegarde");
  await attendreTitre(p, "Réglages et sauvegarde");
});

it("at 900x620 the rail stays beside the content, a session row brings its panel, the page keeps the window's width", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirUneAnneeChargee(p);
  // The class copied into the next year, with a course of the same subject
  // (longer class lines at home), the first course's students enrolled, and
  // a student whose names and number do not break short.
  for (const requete of [
    "UPDATE etudiant SET nom = 'De La Fontaine-Sauvigny', prenom = 'Maximilien', matricule = 'BTSSIO1-003' WHERE id = 3",
    "INSERT INTO classe (id, etablissement_id, libelle, niveau, annee_scolaire) VALUES (2, 2, 'L2 Info A', 'Licence 2', '2026-2027')",
    "INSERT INTO cours (id, classe_id, matiere, semestre, volume_horaire_prevu) VALUES (21, 2, 'Matière 01', 'S1 2026-27', 120)",
    "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) SELECT 1, id, '2025-09-01' FROM etudiant",
  ])
    await executer(p, db, requete);
  await recharger(p);
  await taille(p, 900, 620);

  const accueil = await p.session.executer<{ titre: number[]; rail: number; contenu: number }>(
    `const h = document.querySelector("main h1").getBoundingClientRect();
     return { titre: [h.top >= 0, h.bottom <= innerHeight].map(Number),
              rail: document.querySelector("nav.rail").getBoundingClientRect().right,
              contenu: document.querySelector("main").getBoundingClientRect().left };`,
  );
  expect(accueil.titre).toEqual([1, 1]);
  expect(accueil.rail).toBeLessThan(accueil.contenu);
  expect(await finDuRail(p)).toEqual({ rail: true, dedans: true, touche: true, roule: true });
  // The home table's hours ("0/120 h") keep to one line.
  const heures = await p.session.executer<number[]>(
    `return [...new Set([...document.querySelectorAll("main tbody tr")].map((tr) => {
       const r = document.createRange(); r.selectNodeContents(tr.lastElementChild); return r.getClientRects().length; }))];`,
  );
  expect(heures).toEqual([1]);

  await ouvrirJournal(p);
  expect(await p.session.executer<number>("return document.documentElement.scrollWidth")).toBe(900);
  await p.session.executer(
    `const r = document.querySelectorAll("tr.ligne-active")[39];
     r.scrollIntoView({ block: "center" });
     setTimeout(() => r.click(), 0);`,
  );
  const panneau = await attendre(
    () =>
      p.session.executer<number[] | null>(
        `const t = [...document.querySelectorAll(".bloc header")].find((h) => h.textContent.startsWith("Séance 40 ·"));
         if (!t) return null;
         const b = [...t.querySelectorAll("button")].find((x) => x.textContent === "Modifier").getBoundingClientRect();
         return [b.top, b.bottom];`,
      ),
    "the panel of session 40",
  );
  expect(panneau[0]).toBeGreaterThanOrEqual(0);
  expect(panneau[1]).toBeLessThanOrEqual(620);

  // The students tab's nine columns stay inside the window.
  await attendre(() => cliquer(p, "Étudiants"), "the students tab");
  await attendre(
    () => p.session.executer<boolean>("return document.querySelectorAll('tr.ligne-active').length === 40"),
    "40 students",
  );
  expect(await p.session.executer<number>("return document.documentElement.scrollWidth")).toBe(900);

  await ouvrirListeEtudiants(p);
  const place = await placeFacultatif(p);
  expect(place.texte).toBeLessThanOrEqual(place.boite);
  expect(await p.session.executer<number>("return document.documentElement.scrollWidth")).toBe(900);
});

it("numbers typed with a comma are stored; drop-downs and links take the stylesheet's look", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirUneAnneeChargee(p);
  await taille(p, 1320, 860);

  await attendre(() => cliquer(p, "Établissements et classes"), "the establishments entry");
  await attendre(() => cliquer(p, "Nouvelle classe"), "the new-class button");
  await attendreTitre(p, "Nouvelle classe");
  await p.session.saisir('input[aria-label="Libellé de la classe"]', "L3 Réseaux");
  await p.session.saisir('input[aria-label="Effectif attendu"]', "4,5");
  await attendre(() => cliquer(p, "Créer et ajouter les étudiants"), "the create button");
  await attendreTitre(p, "L3 Réseaux");
  expect(await lire(p, db, "SELECT effectif_attendu FROM classe WHERE libelle = 'L3 Réseaux'")).toEqual([
    { effectif_attendu: 4.5 },
  ]);

  await nouveauCours(p);

  const look = await p.session.executer<Record<string, unknown>>(
    `const s = document.querySelector('select[aria-label="Classe rattachée"]');
     const i = document.querySelector('input[aria-label="Matière enseignée"]');
     const cs = getComputedStyle(s);
     return { hauteurs: [s.getBoundingClientRect().height, i.getBoundingClientRect().height],
              apparence: cs.webkitAppearance || cs.appearance, bord: cs.borderTopColor, fond: cs.backgroundColor,
              rayon: cs.borderTopLeftRadius };`,
  );
  const hauteurs = look.hauteurs as number[];
  expect(hauteurs[0]).toBeCloseTo(hauteurs[1]!, 0);
  expect({ ...look, hauteurs: undefined }).toEqual({
    hauteurs: undefined,
    apparence: "none",
    bord: "rgb(210, 213, 203)",
    fond: "rgb(251, 251, 248)",
    rayon: "6px",
  });

  await p.session.saisir('input[aria-label="Matière enseignée"]', "Réseaux avancés");
  await p.session.executer(
    `const s = document.querySelector('select[aria-label="Classe rattachée"]');
     s.value = "1";
     s.dispatchEvent(new Event("change", { bubbles: true }));`,
  );
  // The field's "30" selected, as a teacher would, then replaced by the keys.
  await p.session.executer(
    `const v = document.querySelector('input[aria-label="Volume horaire prévu"]'); v.focus(); v.select();`,
  );
  await p.session.saisir('input[aria-label="Volume horaire prévu"]', "4,5");
  await p.session.saisir('input[aria-label="Titre du chapitre 1"]', "Couches");
  // Typed with a point, shown with the comma once the field is left.
  await p.session.saisir('input[aria-label="Heures prévues du chapitre 1"]', "4.5");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return [...document.querySelectorAll(".bloc header .fin.num")].some((s) => s.textContent === "4,5 h réparties sur 4,5 h")`,
      ),
    "the plan's total",
  );
  await p.session.executer(`document.querySelector('input[aria-label="Titre du chapitre 1"]').focus();`);
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return document.querySelector('input[aria-label="Heures prévues du chapitre 1"]').value === "4,5";`,
      ),
    "the chapter's hours in French form",
  );
  await attendre(() => cliquer(p, "Créer le cours et inscrire 40 étudiants"), "the create button");
  // The course is written before its chapters: wait for both.
  const ecrit = await attendre(async () => {
    const lignes = (await lire(
      p,
      db,
      "SELECT c.volume_horaire_prevu AS v, h.heures_prevues AS h FROM cours c JOIN chapitre h ON h.cours_id = c.id WHERE c.matiere = 'Réseaux avancés'",
    )) as unknown[];
    return lignes.length > 0 ? lignes : null;
  }, "the course and its chapter written");
  expect(ecrit).toEqual([{ v: 4.5, h: 4.5 }]);
  await attendre(async () => (await titre(p)) !== "Nouveau cours", "the enrolment screen");

  // A link inside an error line: the line's colour, not the browser's blue.
  await nouveauCours(p);
  await p.session.executer(
    `const s = document.querySelector('select[aria-label="Établissement"]');
     s.value = "2";
     s.dispatchEvent(new Event("change", { bubbles: true }));`,
  );
  const lien = await attendre(
    () =>
      p.session.executer<string[] | null>(
        `const a = [...document.querySelectorAll("a")].find((x) => x.textContent === "Créer une classe pour cet établissement");
         return a ? [getComputedStyle(a).color, getComputedStyle(a.parentElement).color] : null;`,
      ),
    "the link to a new class",
  );
  expect(lien).toEqual(["rgb(190, 58, 43)", "rgb(190, 58, 43)"]);
});

// The rail's scroll bar is drawn over its right edge and takes the clicks
// under it: its last entry and the last course's count of drafts stay clear
// of it.
it.each([
  [1320, 860],
  [900, 620],
])("reaches the rail's last entries by pointer clicks, the rail scrolled to its end, at %ix%i", async (l, h) => {
  const p = await programmes.lancer();
  await ouvrirUneAnneeChargee(p);
  await taille(p, l, h);

  // [what is clicked, the entry that takes the focus, offset from the centre
  // as a share of the half width].
  const cas = [
    ['[...rail.querySelectorAll("button")].at(-1)', "Réglages et sauvegarde", 0],
    ['[...rail.querySelectorAll("button")].at(-1)', "Réglages et sauvegarde", 0.95],
    ['[...rail.querySelectorAll(".bulle")].at(-1)', "Matière 20", 0],
  ] as const;
  for (const [cible, entree, decalage] of cas) {
    const element = await p.session.executer<ReferenceElement>(
      `document.activeElement.blur();
       const rail = document.querySelector("nav.rail");
       rail.scrollTop = rail.scrollHeight;
       return ${cible};`,
    );
    const demiLargeur = await p.session.executer<number>(
      "return arguments[0].getBoundingClientRect().width / 2",
      element,
    );
    await p.session.cliquerA(element, decalage * demiLargeur);
    await attendre(
      () =>
        p.session.executer<boolean>(
          // The entry takes the focus, or the screen it opened gives it to
          // its heading; a click lost on the scroll bar leaves it nowhere.
          `const f = document.activeElement;
           const item = [...document.querySelectorAll("nav.rail button.item")]
             .find((b) => b.textContent.startsWith(arguments[0]));
           return f === item || (item?.getAttribute("aria-current") === "true" && f.matches("main h1"));`,
          entree,
        ),
      `the rail's entry ${entree} clicked`,
    );
    expect(await finDuRail(p)).toEqual({ rail: true, dedans: true, touche: true, roule: true });
  }
});
