// A teacher's year written into a fresh data file through the page's own
// database commands (a class of 40, twenty courses with a draft each, a course
// of 60 sessions), and the moves the window tests make on it.
import {
  attendreTitre,
  cliquer,
  cliquerRail,
  creerLeFichier,
  executer,
  ouvrirLaClasse,
  recharger,
} from "./donneesDeTest";
import { type Programme, attendre } from "./programme";
import { Touches } from "./webdriver";

// A few multi-row statements, so that the year is written in a moment.
export async function ouvrirUneAnneeChargee(p: Programme): Promise<string> {
  const db = await creerLeFichier(p);
  const suite = (n: number) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${n})`;
  await executer(p, db, "INSERT INTO etablissement (id, nom) VALUES (1, 'IUT Nord'), (2, 'Lycée Sud')");
  await executer(
    p,
    db,
    "INSERT INTO classe (id, etablissement_id, libelle, niveau, annee_scolaire) VALUES (1, 1, 'L2 Info A', 'Licence 2', '2025-2026')",
  );
  await executer(
    p,
    db,
    `${suite(40)} INSERT INTO etudiant (id, classe_id, numero, nom, prenom, matricule)
     SELECT i, 1, printf('%02d', i), 'MVONDO-ESSOMBA ' || i, 'Marie-Claire', 'L2-26' || printf('%02d', i) FROM n`,
  );
  await executer(
    p,
    db,
    `${suite(20)} INSERT INTO cours (id, classe_id, matiere, semestre, volume_horaire_prevu)
     SELECT i, 1, 'Matière ' || printf('%02d', i), 'S1 2025-26', 120 FROM n`,
  );
  await executer(
    p,
    db,
    `${suite(60)} INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin, statut, contenu)
     SELECT printf('00000000-0000-4000-8000-%012d', i), 1, date('2025-10-20', '+' || i || ' days'), '08:00', '09:30',
            'brouillon', 'Séance ' || i FROM n`,
  );
  await executer(
    p,
    db,
    `${suite(20)} INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin, statut)
     SELECT printf('00000000-0000-4000-8001-%012d', i), i, '2025-09-15', '10:00', '12:00', 'brouillon' FROM n WHERE i > 1`,
  );
  await recharger(p);
  return db;
}

export async function ouvrirListeEtudiants(p: Programme) {
  await ouvrirLaClasse(p, "L2 Info A");
  await attendre(
    // The rows in view are drawn; the table tells the reader of all 40 (and
    // its head and entry row).
    () =>
      p.session.executer<boolean>(
        "return document.querySelector('table[aria-rowcount]')?.getAttribute('aria-rowcount') === '42' && !!document.querySelector('tbody tr[aria-rowindex=\"2\"]')",
      ),
    "40 students",
  );
}

export async function ouvrirJournal(p: Programme) {
  await cliquerRail(p, "Matière 01");
  await attendre(
    () => p.session.executer<boolean>("return document.querySelectorAll('tr.ligne-active').length === 60"),
    "60 sessions",
  );
}

// Through the command palette: its only entry for "nouveau cours", by Enter.
export async function nouveauCours(p: Programme) {
  await attendre(() => cliquer(p, "Aller à… Ctrl K"), "the palette button");
  await attendre(
    () => p.session.executer<boolean>(`return !!document.querySelector('input[aria-label="Recherche"]')`),
    "the palette",
  );
  await p.session.saisir('input[aria-label="Recherche"]', `nouveau cours${Touches.entree}`);
  await attendreTitre(p, "Nouveau cours");
}

export const defilement = (p: Programme) => p.session.executer<number>("return scrollY");

// Room for "Facultatif" in the entry row's registration field, in the face of
// its placeholder, against the text box of the field.
export const placeFacultatif = (p: Programme) =>
  p.session.executerAsync<{ texte: number; boite: number }>(
    `const fin = arguments[arguments.length - 1];
     document.fonts.load('14px "Familjen Grotesk"').then(() => {
       const c = document.createElement("canvas").getContext("2d");
       c.font = '14px "Familjen Grotesk"';
       const champ = document.querySelector('input[aria-label="Matricule du nouvel étudiant"]');
       const s = getComputedStyle(champ);
       fin({ texte: c.measureText(champ.placeholder).width,
             boite: champ.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight) });
     });`,
  );

// The rail scrolled to its end, the page left where it is: whether the rail
// and its last entry lie inside the window, the entry being the element at
// its own centre.
export const finDuRail = (p: Programme) =>
  p.session.executer<{ rail: boolean; dedans: boolean; touche: boolean; roule: boolean }>(
    `const rail = document.querySelector("nav.rail");
     rail.scrollTop = rail.scrollHeight;
     const b = [...rail.querySelectorAll("button")].find((x) => x.textContent === "Réglages et sauvegarde");
     const r = b.getBoundingClientRect();
     const touche = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)?.closest("button") === b;
     return { rail: rail.getBoundingClientRect().bottom <= innerHeight, dedans: r.top >= 0 && r.bottom <= innerHeight,
              touche, roule: rail.scrollHeight > rail.clientHeight };`,
  );
