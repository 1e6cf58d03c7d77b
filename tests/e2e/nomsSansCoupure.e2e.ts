// A surname without a break point in the real window at both window sizes:
// the grades grid, the roll-call tile, the class list and the course's
// students tab cut or break it, and every mark field, mark and row action
// stays whole, inside the window and drawn where it is.
import { expect, it } from "vitest";
import {
  attendreTitre,
  cliquer,
  executer,
  ouvrirAvecUnCours,
  ouvrirLaClasse,
  ouvrirNotes,
  ouvrirOngletDuCours,
  recharger,
  taille,
} from "./donneesDeTest";
import { aSonCentre } from "./mesures";
import { attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

const nomLong = "Wolfeschlegelsteinhausenbergerdorff";
const prenomLong = "Maximiliankristofferson";

// Whether `e` lies whole inside the window and is the element drawn at its
// centre, once brought into view.
const enVue = `(e) => {
  e.scrollIntoView({ block: "nearest", inline: "nearest" });
  const r = e.getBoundingClientRect();
  const dedans = r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  return dedans && (${aSonCentre})(e);
}`;

it.each([
  [1320, 860],
  [900, 620],
])("at %ix%i a name without a break point hides no mark field, mark or action", async (l, h) => {
  const p = await programmes.lancer();
  await taille(p, l, h);
  const db = await ouvrirAvecUnCours(p);
  await executer(p, db, "UPDATE etudiant SET nom = ? WHERE id = 1", [nomLong]);
  await executer(p, db, "UPDATE etudiant SET nom = ?, prenom = ? WHERE id = 3", [nomLong, prenomLong]);
  for (const id of [1, 2, 3])
    await executer(
      p,
      db,
      "INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) VALUES (?, 1, ?, 'DS', 1, 20)",
      [id, `Devoir ${id}`],
    );
  await executer(p, db, "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES (1, 1, 12), (1, 3, 8)");
  await recharger(p);

  // The grid: the name stays left of the first mark field, within two lines;
  // each field is drawn whole with its mark; the whole name is the name's
  // tooltip and in the field's name.
  await ouvrirNotes(p);
  const grille = await p.session.executerAsync<unknown[]>(
    `const fin = arguments[arguments.length - 1];
     document.fonts.ready.then(() => {
       fin([...document.querySelectorAll("tbody tr")].map((ligne) => {
         const nom = ligne.querySelector(".nom-grille");
         const champ = ligne.querySelector("input");
         const hauteurLigne = parseFloat(getComputedStyle(nom).lineHeight);
         return {
           titre: nom.title,
           champ: champ.getAttribute("aria-label"),
           valeur: champ.value,
           avantLeChamp: nom.getBoundingClientRect().right <= champ.getBoundingClientRect().left,
           deuxLignes: nom.getBoundingClientRect().height <= 2 * hauteurLigne + 1,
           champEnVue: (${enVue})(champ),
         };
       }));
     });`,
  );
  expect(grille).toEqual(
    [
      [`Ada ${nomLong}`, "12"],
      ["Ben Bello", ""],
      [`${prenomLong} ${nomLong}`, "8"],
    ].map(([nom, valeur]) => ({
      titre: nom,
      champ: `Devoir 1 · ${nom}`,
      valeur,
      avantLeChamp: true,
      deuxLignes: true,
      champEnVue: true,
    })),
  );

  // The roll call: each tile keeps its name inside it and clear of its
  // number, and its status mark in view; the whole name is its tooltip.
  await attendre(() => cliquer(p, "Velmor"), "the logo");
  await attendre(() => cliquer(p, "Faire l'appel"), "the next session on the home screen");
  await attendre(() => p.session.executer<boolean>("return document.querySelectorAll('.tuile').length === 3"), "tiles");
  const tuiles = await p.session.executerAsync<unknown[]>(
    `const fin = arguments[arguments.length - 1];
     document.fonts.ready.then(() => {
       fin([...document.querySelectorAll(".tuile")].map((t) => {
         const boite = t.getBoundingClientRect();
         const numero = t.querySelector(".no").getBoundingClientRect();
         // The boxes of the name's drawn lines, those cut off included.
         const texte = document.createRange();
         texte.selectNodeContents(t.querySelector(".nm"));
         const lignes = [...texte.getClientRects()].filter((x) => x.width > 0);
         const prenom = t.querySelector(".pn").getBoundingClientRect();
         return {
           titre: t.title,
           dansLaTuile: lignes.every((x) => x.left >= boite.left && x.right <= boite.right) && prenom.right <= boite.right,
           horsDuNumero: lignes.every((x) => x.right <= numero.left || x.top >= numero.bottom),
           marque: [t.querySelector(".mk").textContent, (${enVue})(t.querySelector(".mk"))],
           tuileEnVue: (${enVue})(t),
         };
       }));
     });`,
  );
  expect(tuiles).toEqual(
    [`Ada ${nomLong}`, "Ben Bello", `${prenomLong} ${nomLong}`].map((titre) => ({
      titre,
      dansLaTuile: true,
      horsDuNumero: true,
      marque: ["Prés", true],
      tuileEnVue: true,
    })),
  );

  // The class list: every row's three actions whole and in view, the table
  // inside its panel.
  await ouvrirLaClasse(p, "L2 Info A");
  const liste = await p.session.executer<Record<string, unknown>>(
    `const panneau = document.querySelector(".liste-etudiants");
     const rangs = [...panneau.querySelectorAll("tbody tr")].filter((r) => r.querySelector(".actions-etudiant"));
     return {
       noms: rangs.map((r) => r.cells[1].textContent),
       actions: rangs.map((r) => [...r.querySelectorAll(".actions-etudiant button")]
         .map((b) => b.textContent + ":" + (${enVue})(b)).join(" ")),
       dansLePanneau: panneau.scrollWidth <= panneau.clientWidth,
     };`,
  );
  expect(liste).toEqual({
    noms: [nomLong, "Bello", nomLong],
    actions: Array(3).fill("Modifier:true Abandon:true Supprimer:true"),
    dansLePanneau: true,
  });

  // The course's students tab: its nine columns inside the panel, each row's
  // last one in view.
  await ouvrirOngletDuCours(p, "Étudiants");
  await attendreTitre(p, "Algorithmique");
  const onglet = await attendre(
    () =>
      p.session.executer<Record<string, unknown> | null>(
        `const panneau = document.querySelector(".etudiants-cours");
         const rangs = panneau ? [...panneau.querySelectorAll("tbody tr")] : [];
         if (rangs.length !== 3) return null;
         return {
           noms: rangs.map((r) => r.cells[1].textContent),
           bonus: rangs.map((r) => (${enVue})(r.cells[8])),
           dansLePanneau: panneau.scrollWidth <= panneau.clientWidth,
         };`,
      ),
    "the students tab's rows",
  );
  expect(onglet).toEqual({
    noms: [`Ada ${nomLong}`, "Ben Bello", `${prenomLong} ${nomLong}`],
    bonus: [true, true, true],
    dansLePanneau: true,
  });
});
