// The desktop's text scaled up (GDK_DPI_SCALE) in the real window at its
// usual size: the page's view shrinks below the smallest window, and the
// course workspace still shows its data on the first screen.
import { expect, it } from "vitest";
import { ouvrirJournal, ouvrirUneAnneeChargee } from "./anneeDeTest";
import { executer, recharger, taille } from "./donneesDeTest";
import { aSonCentre } from "./mesures";
import { attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

// Whether `e` lies whole inside the window, as the page is, unscrolled, and
// is the element drawn at its centre.
const dansLaFenetre = `(e) => {
  const r = e.getBoundingClientRect();
  return scrollY === 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight
    && (${aSonCentre})(e);
}`;

it.each([
  [1.25, 1056, 688],
  [1.5, 880, 573],
])(
  "at text scale %s the course's first class log row and first grid row are on the first screen",
  async (echelle, l, h) => {
    const p = await programmes.lancer(undefined, { env: { GDK_DPI_SCALE: String(echelle) } });
    await taille(p, 1320, 860, echelle);
    expect(await p.session.executer<number[]>("return [innerWidth, innerHeight]")).toEqual([l, h]);
    const db = await ouvrirUneAnneeChargee(p);
    await executer(
      p,
      db,
      "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) SELECT 1, id, '2025-09-01' FROM etudiant",
    );
    await executer(
      p,
      db,
      `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
     INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) SELECT i, 1, 'DS ' || i, 'DS', 2, 20 FROM n`,
    );
    await recharger(p);

    await ouvrirJournal(p);
    const journal = await p.session.executerAsync<Record<string, unknown>>(
      `const fin = arguments[arguments.length - 1];
     document.fonts.ready.then(() => requestAnimationFrame(() => {
       const premiere = document.querySelector("tr.ligne-active");
       fin({
         titre: (${dansLaFenetre})(document.querySelector("h1")),
         onglets: [...document.querySelectorAll('[role="tab"]')].map((o) => (${dansLaFenetre})(o)),
         premiere: [premiere.cells[4].textContent, (${dansLaFenetre})(premiere.cells[4])],
         largeurPage: document.documentElement.scrollWidth <= innerWidth,
       });
     }));`,
    );
    expect(journal).toEqual({
      titre: true,
      onglets: [true, true, true, true, true],
      premiere: ["Séance 1", true],
      largeurPage: true,
    });

    await p.session.executer(
      `const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent === "Notes et CC");
     setTimeout(() => o.click(), 0);`,
    );
    // The grid draws the rows in view: its first row, with its ten fields.
    await attendre(
      () =>
        p.session.executer<boolean>(`return document.querySelectorAll('tbody tr[data-index="0"] input').length === 10`),
      "the grid's first row",
    );
    const grille = await p.session.executerAsync<Record<string, unknown>>(
      `const fin = arguments[arguments.length - 1];
     document.fonts.ready.then(() => requestAnimationFrame(() => {
       const premiere = document.querySelector('tbody tr[data-index="0"]');
       fin({
         nom: [premiere.cells[0].textContent, (${dansLaFenetre})(premiere.cells[0])],
         champ: [premiere.querySelector("input").getAttribute("aria-label"), (${dansLaFenetre})(premiere.querySelector("input"))],
         ccFinal: (${dansLaFenetre})(premiere.cells[premiere.cells.length - 1]),
         largeurPage: document.documentElement.scrollWidth <= innerWidth,
       });
     }));`,
    );
    expect(grille).toEqual({
      nom: ["Marie-Claire MVONDO-ESSOMBA 1", true],
      champ: ["DS 1 · Marie-Claire MVONDO-ESSOMBA 1", true],
      ccFinal: true,
      largeurPage: true,
    });
  },
);
