// The road of a roll call in the real program: from the home screen's next
// session to the stored attendance marks.
import { expect, it } from "vitest";
import {
  cliquer,
  cliquerRail,
  creerLeFichier,
  executer,
  lire,
  ouvrirAvecUnCours,
  recharger,
  seanceDeTest,
  taille,
  titre,
} from "./donneesDeTest";
import { dessinesALaVue } from "./dessinesALaVue";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();

const focaliseeEst = (p: Programme, nom: string) =>
  p.session.executer<boolean>("return document.activeElement?.getAttribute('aria-label') === arguments[0]", nom);
const texteFocalise = (p: Programme) =>
  p.session.executer<string>("return document.activeElement?.textContent.trim() ?? ''");

it("takes a roll call from the home screen and stores it", async () => {
  const programme = await programmes.lancer();
  const db = await ouvrirAvecUnCours(programme);

  await attendre(() => cliquer(programme, "Faire l'appel"), "the next session on the home screen");
  // A tile cycles present, absent, late, excused.
  await attendre(() => cliquer(programme, "Ben Bello, Présent"), "the roll call's tiles");
  await attendre(() => cliquer(programme, "Ben Bello, Absent"), "Ben marked absent");
  await attendre(() => cliquer(programme, "Cléo Chu, Présent"), "Cléo's tile");
  await attendre(() => cliquer(programme, "Valider et ouvrir la fiche de séance"), "the validation");
  await attendre(async () => (await titre(programme))?.startsWith("Séance") ?? false, "the session sheet");

  expect(await lire(programme, db, "SELECT etudiant_id, statut FROM presence ORDER BY etudiant_id")).toEqual([
    { etudiant_id: 1, statut: "present" },
    { etudiant_id: 2, statut: "retard" },
    { etudiant_id: 3, statut: "absent" },
  ]);
  expect(await lire(programme, db, "SELECT statut FROM seance")).toEqual([{ statut: "brouillon" }]);
});

// A lecture hall of 300 enrolled in one course, with a session today.
async function ouvrirUnAmphi(p: Programme): Promise<string> {
  const db = await creerLeFichier(p);
  const aujourdhui = new Date().toISOString().slice(0, 10);
  const suite = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)`;
  for (const requete of [
    "INSERT INTO etablissement (id, nom) VALUES (1, 'Faculté des sciences')",
    "INSERT INTO classe (id, etablissement_id, libelle) VALUES (1, 1, 'L1 Amphi 300')",
    "INSERT INTO cours (id, classe_id, matiere, volume_horaire_prevu) VALUES (1, 1, 'Algorithmique', 30)",
    `${suite} INSERT INTO etudiant (id, classe_id, numero, nom, prenom)
     SELECT i, 1, printf('%03d', i), 'Nom' || printf('%03d', i), 'Prénom' FROM n`,
    `INSERT INTO inscription (cours_id, etudiant_id, date_inscription) SELECT 1, id, '${aujourdhui}' FROM etudiant`,
    `INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin) VALUES ('${seanceDeTest}', 1, '${aujourdhui}', '08:00', '10:00')`,
  ])
    await executer(p, db, requete);
  await recharger(p);
  return db;
}

// The tiles in the window, by name and status letter.
const tuilesALaVue = (p: Programme) =>
  dessinesALaVue(p, "button.tuile", `x.getAttribute("aria-label") + "|" + x.dataset.st`);
const effectifDit = (p: Programme) =>
  p.session.executer<string | null>(
    `return document.querySelector('[role="listitem"]')?.getAttribute("aria-setsize") ?? null`,
  );

it("in a lecture hall of 300, Tab and the arrows reach every tile, the last one's status is stored and shown again", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirUnAmphi(p);
  await taille(p, 1320, 860);
  await attendre(() => cliquer(p, "Faire l'appel"), "the next session on the home screen");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return document.activeElement?.getAttribute("aria-label") === "Prénom Nom001, Présent"`,
      ),
    "the first tile focused",
  );
  // Fewer tiles drawn than called, the reader told of all of them.
  expect((await tuilesALaVue(p)).dessines).toBeLessThan(300);
  expect(await effectifDit(p)).toBe("300");

  // Tab goes through every tile in order, those drawn as it comes.
  await p.session.executer(
    `window.__vues = [];
     document.addEventListener("focusin", (e) => window.__vues.push(e.target.getAttribute("aria-label")));`,
  );
  for (let i = 0; i < 299; i += 50) await p.session.touches(...Array<string>(Math.min(50, 299 - i)).fill(Touches.tab));
  const vues = await p.session.executer<string[]>("return window.__vues");
  expect(vues).toEqual(Array.from({ length: 299 }, (_, i) => `Prénom Nom${String(i + 2).padStart(3, "0")}, Présent`));

  // Enter marks the last one absent; from the buttons below, Shift+Tab comes back to it.
  await p.session.touches(Touches.entree);
  await attendre(() => focaliseeEst(p, "Prénom Nom300, Absent"), "the last tile absent");
  await p.session.touches(Touches.tab);
  await attendre(async () => (await texteFocalise(p)) === "Tout présent", "the focus on « Tout présent »");
  await p.session.toucheAvec(Touches.maj, Touches.tab);
  await attendre(() => focaliseeEst(p, "Prénom Nom300, Absent"), "the last tile again");
  // Up to the first row by the arrows, then left to the first tile.
  await p.session.touches(...Array<string>(45).fill(Touches.haut), ...Array<string>(10).fill(Touches.gauche));
  await attendre(() => focaliseeEst(p, "Prénom Nom001, Présent"), "the first tile by the arrows");
  const { vus: premiere } = await tuilesALaVue(p);

  await attendre(() => cliquer(p, "Valider et ouvrir la fiche de séance"), "the validation");
  await attendre(async () => (await titre(p))?.startsWith("Séance") ?? false, "the session sheet");
  expect(await lire(p, db, "SELECT etudiant_id, statut FROM presence WHERE statut <> 'present'")).toEqual([
    { etudiant_id: 300, statut: "absent" },
  ]);
  expect(await lire(p, db, "SELECT count(*) AS n FROM presence")).toEqual([{ n: 300 }]);

  // After a reload, the roll call opens again, from the session's sheet, as it was left.
  await recharger(p);
  await cliquerRail(p, "Algorithmique");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const r = document.querySelector("tr.ligne-active"); if (r) setTimeout(() => r.click(), 0); return !!r;`,
      ),
    "the session in the class log",
  );
  await attendre(() => cliquer(p, "Modifier"), "the session's panel");
  await attendre(() => cliquer(p, "Corriger l'appel"), "the session's sheet");
  await attendre(() => focaliseeEst(p, "Prénom Nom001, Présent"), "the roll call again");
  expect((await tuilesALaVue(p)).vus).toEqual(premiere);
  await p.session.executer(`scrollTo(0, document.documentElement.scrollHeight)`);
  await attendre(
    () => p.session.executer<boolean>(`return !!document.querySelector('[aria-label="Prénom Nom300, Absent"]')`),
    "the last tile drawn, absent",
  );
});
