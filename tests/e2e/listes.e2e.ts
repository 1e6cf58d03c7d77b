// Long names and long copies in the real window at both window sizes: the
// class list, the course's students tab and the copies table keep their
// texts to the lines they need and every column in view.
import { expect, it } from "vitest";
import { ouvrirListeEtudiants, ouvrirUneAnneeChargee } from "./anneeDeTest";
import { attendreTitre, cliquer, cliquerRail, executer, recharger, taille } from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { aSonCentre, lignesDe } from "./mesures";
import { type ReferenceElement } from "./webdriver";

const programmes = utiliserProgrammes();

// The heavy year's longest names (a student's first name, then name), and a
// hyphenated town-like name typed in a fresh class.
const nomsLongs: [number, string, string][] = [
  [1, "Marie-Claire", "MVONDO-ESSOMBA 12"],
  [2, "Sidi", "De La Fontaine-Sauvigny 3"],
  [3, "Maximilien", "Ould Mohamed Lemine 5"],
  [4, "Léa", "Kowalczyk-Dąbrowska 8"],
  [5, "Jean-Baptiste", "Saint-Jean-De-Luz"],
];

async function anneeAuxNomsLongs(p: Programme): Promise<string> {
  const db = await ouvrirUneAnneeChargee(p);
  for (const [id, prenom, nom] of nomsLongs)
    await executer(p, db, "UPDATE etudiant SET prenom = ?, nom = ? WHERE id = ?", [prenom, nom, id]);
  const suite = (n: number) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${n})`;
  for (const requete of [
    "UPDATE etudiant SET matricule = 'L2InfoA-' || printf('%03d', id)",
    "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) SELECT 1, id, '2025-09-01' FROM etudiant",
    // Counts of a heavy year in the copies' content line.
    "INSERT INTO classe (id, etablissement_id, libelle) VALUES (2, 2, 'Réserve')",
    `${suite(560)} INSERT INTO etudiant (classe_id, numero, nom, prenom) SELECT 2, printf('%03d', i), 'Nom' || i, 'Prénom' FROM n`,
    `${suite(1200)} INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin)
     SELECT printf('00000000-0000-4000-8002-%012d', i), 2, date('2025-09-01', '+' || (i % 300) || ' days'), '14:00', '16:00' FROM n`,
    `${suite(25)} INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) SELECT i, 1, 'DS ' || i, 'DS', 1, 20 FROM n`,
    "INSERT INTO note (evaluation_id, etudiant_id, valeur) SELECT e.id, s.id, 12 FROM evaluation e, etudiant s WHERE s.classe_id = 1",
  ])
    await executer(p, db, requete);
  await recharger(p);
  return db;
}

it.each([
  [1320, 860],
  [900, 620],
])("at %ix%i long names hold on two lines at most and the copies table keeps each text to one line", async (l, h) => {
  const p = await programmes.lancer();
  await anneeAuxNomsLongs(p);
  await taille(p, l, h);

  // The class list: names and first names on two lines at most (one in the
  // wide window), each row's actions on one line, named by their words, the
  // table inside its panel.
  await ouvrirListeEtudiants(p);
  const liste = await p.session.executerAsync<Record<string, unknown>>(
    `const fin = arguments[arguments.length - 1];
     const lignes = ${lignesDe};
     document.fonts.ready.then(() => {
       const rangs = [...document.querySelectorAll("tbody tr[data-index]")];
       const panneau = document.querySelector("tbody").closest("table").parentElement;
       fin({
         noms: Math.max(...rangs.map((r) => Math.max(lignes(r.cells[1]), lignes(r.cells[2])))),
         longs: rangs.slice(0, 5).map((r) => [r.cells[2].textContent, r.cells[1].textContent]),
         actions: [...new Set(rangs.map((r) => new Set([...r.cells[5].querySelectorAll("button")]
           .map((b) => Math.round(b.getBoundingClientRect().top))).size))],
         mots: [...new Set(rangs.map((r) => [...r.cells[5].querySelectorAll("button")]
           .map((b) => b.textContent + "|" + (b.title || "")).join(" ")))],
         dansLePanneau: panneau.scrollWidth <= panneau.clientWidth,
       });
     });`,
  );
  expect(liste).toEqual({
    noms: l === 1320 ? 1 : 2,
    longs: nomsLongs.map(([, prenom, nom]) => [prenom, nom]),
    actions: [1],
    mots: ["Modifier|Modifier Abandon|Abandon Supprimer|Supprimer"],
    dansLePanneau: true,
  });

  // Armed, the deletion says its question in words, drawn where it is.
  const supprimer = await p.session.executer<ReferenceElement>(
    `return [...document.querySelectorAll("tbody tr[data-index]")][1].cells[5].querySelectorAll("button")[2]`,
  );
  await p.session.cliquerA(supprimer);
  const arme = await attendre(
    () =>
      p.session.executer<[string, boolean, number] | null>(
        `const b = arguments[0];
         if (b.textContent !== "Confirmer ?") return null;
         const r = document.createRange();
         r.selectNodeContents(b);
         return [b.textContent, (${aSonCentre})(b), Math.round(r.getBoundingClientRect().width) > 40 ? 1 : 0];`,
        supprimer,
      ),
    "the armed deletion",
  );
  expect(arme).toEqual(["Confirmer ?", true, 1]);
  await p.session.executer("document.activeElement.blur()");

  // The course's students tab: each name on two lines at most, the nine
  // columns inside the panel.
  await cliquerRail(p, "Matière 01");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent === "Étudiants");
         if (o) setTimeout(() => o.click(), 0);
         return !!o;`,
      ),
    "the students tab",
  );
  await attendre(
    () => p.session.executer<boolean>("return document.querySelectorAll('tr.ligne-active').length === 40"),
    "40 students in the tab",
  );
  const onglet = await p.session.executerAsync<Record<string, unknown>>(
    `const fin = arguments[arguments.length - 1];
     const lignes = ${lignesDe};
     document.fonts.ready.then(() => {
       const rangs = [...document.querySelectorAll("tr.ligne-active")];
       const panneau = rangs[0].closest("table").parentElement;
       const tetes = [...rangs[0].closest("table").querySelectorAll("thead th")];
       fin({
         noms: Math.max(...rangs.map((r) => lignes(r.cells[1].firstElementChild))),
         tetes: tetes.map((t) => (${aSonCentre})(t)),
         dansLePanneau: panneau.scrollWidth <= panneau.clientWidth,
         largeurPage: document.documentElement.scrollWidth === innerWidth,
       });
     });`,
  );
  expect(onglet).toEqual({
    noms: l === 1320 ? 1 : 2,
    tetes: Array(9).fill(true),
    dansLePanneau: true,
    largeurPage: true,
  });

  // The copies table: the name, content, size and date each on one line,
  // the restore button in view beside them.
  await cliquerRail(p, "Réglages et sauvegarde");
  await attendreTitre(p, "Réglages et sauvegarde");
  await attendre(() => cliquer(p, "Copier maintenant"), "the copy button");
  const copie = await attendre(
    () =>
      p.session.executerAsync<Record<string, unknown> | null>(
        `const fin = arguments[arguments.length - 1];
         const lignes = ${lignesDe};
         const rang = document.querySelector(".copies tbody tr");
         if (!rang || !rang.cells[1].textContent.includes("étud.")) return fin(null);
         document.fonts.ready.then(() => {
           rang.scrollIntoView({ block: "center" });
           const table = rang.closest("table");
           fin({
             contenu: rang.cells[1].textContent,
             lignes: [...rang.cells].slice(0, 4).map(lignes),
             vus: [...rang.cells].slice(0, 4).map((c) => (${aSonCentre})(c)),
             bouton: (${aSonCentre})(rang.querySelector("button")),
             dansLePanneau: table.getBoundingClientRect().right <= table.closest(".bloc").getBoundingClientRect().right,
           });
         });`,
      ),
    "the copy listed and inspected",
  );
  expect(copie).toEqual({
    contenu: "600 étud. · 20 cours · 1279 séances · 1000 notes",
    lignes: [1, 1, 1, 1],
    vus: [true, true, true, true],
    bouton: true,
    dansLePanneau: true,
  });
});
