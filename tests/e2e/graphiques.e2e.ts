// The statistics charts of a semester drawn in the real web view, with its
// real font: no label runs into another or out of its chart.
import { expect, it } from "vitest";
import { executer, ouvrirAvecUnCours, ouvrirOngletDuCours, recharger } from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

const statuts = ["present", "present", "absent", "retard", "present", "justifie", "present"];

// 57 held sessions for the three students of the course, a /100 course whose
// first evaluation's scale was lowered to 10 after Ada's 18.
async function semestre(p: Programme, db: string) {
  const seances = Array.from({ length: 57 }, (_, i) => {
    const jour = new Date(Date.UTC(2025, 8, 1 + i)).toISOString().slice(0, 10);
    return [`s-${String(i).padStart(2, "0")}`, 1, jour, "08:00", "10:00", "complete"];
  });
  await executer(
    p,
    db,
    "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin, statut) VALUES " +
      seances.map(() => "(?, ?, ?, ?, ?, ?)").join(", "),
    seances.flat(),
  );
  const presences = seances.flatMap(([id], i) =>
    [1, 2, 3].map((e) => [id, e, statuts[(i * 3 + e * 5) % statuts.length]]),
  );
  await executer(
    p,
    db,
    "INSERT INTO presence (seance_id, etudiant_id, statut) VALUES " + presences.map(() => "(?, ?, ?)").join(", "),
    presences.flat(),
  );
  await executer(p, db, "UPDATE cours SET parametres_json = ? WHERE id = 1", [JSON.stringify({ bareme: 100 })]);
  await executer(
    p,
    db,
    "INSERT INTO evaluation (id, cours_id, libelle, coefficient, bareme) VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)",
    [1, 1, "DS1", 1, 10, 2, 1, "DS2", 1.5, 100],
  );
  await executer(
    p,
    db,
    "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?), (?, ?, ?)",
    [1, 1, 18, 2, 1, 96, 2, 2, 41, 2, 3, 67],
  );
}

interface Texte {
  t: string;
  x: number;
  y: number;
  l: number;
  h: number;
  taille: number;
}

interface Graphique {
  nom: string;
  largeur: number;
  hauteur: number;
  textes: Texte[];
  disques: { cx: number; cy: number; titre: string }[];
}

const lireGraphiques = (p: Programme) =>
  p.session.executer<Graphique[]>(
    `return [...document.querySelectorAll('svg[role="img"]')].map((s) => ({
       nom: s.getAttribute("aria-label"),
       largeur: s.viewBox.baseVal.width,
       hauteur: s.viewBox.baseVal.height,
       textes: [...s.querySelectorAll("text")].map((t) => {
         const b = t.getBBox();
         return { t: t.textContent, x: b.x, y: b.y, l: b.width, h: b.height, taille: Number(t.getAttribute("font-size")) };
       }),
       disques: [...s.querySelectorAll("circle")].map((c) => ({
         cx: c.cx.baseVal.value, cy: c.cy.baseVal.value, titre: c.querySelector("title")?.textContent ?? "",
       })),
     }));`,
  );

// Two labels overlap when their boxes meet across and their lines of digits
// (the font size high) meet up and down.
function chevauchements(textes: Texte[]): string[] {
  const trouves: string[] = [];
  for (const [i, a] of textes.entries()) {
    for (const b of textes.slice(i + 1)) {
      const enTravers = a.x < b.x + b.l && b.x < a.x + a.l;
      const basA = a.y + a.h;
      const basB = b.y + b.h;
      const enHauteur = Math.abs(basA - basB) < Math.max(a.taille, b.taille);
      if (enTravers && enHauteur) trouves.push(`${a.t} / ${b.t}`);
    }
  }
  return trouves;
}

it("a semester's charts: every label fits, every student stays inside the scatter", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await semestre(p, db);
  await recharger(p);
  await ouvrirOngletDuCours(p, "Statistiques");
  await attendre(
    () =>
      p.session.executerAsync<boolean>(
        "const fin = arguments[arguments.length - 1]; document.fonts.ready.then(() => fin(document.querySelectorAll('svg[role=\"img\"]').length === 3));",
      ),
    "the three charts",
  );
  const [histogramme, nuage, courbe] = await lireGraphiques(p);
  expect([histogramme!.nom, courbe!.nom]).toEqual([
    "Histogramme du CC final, 50 classes de 0 à 100",
    "Taux de présence sur 57 séances tenues",
  ]);

  for (const g of [histogramme!, nuage!, courbe!]) {
    expect(chevauchements(g.textes), g.nom).toEqual([]);
    const dehors = g.textes
      .filter((t) => t.x < 0 || t.x + t.l > g.largeur || t.y < 0 || t.y + t.h > g.hauteur)
      .map((t) => t.t);
    expect(dehors, g.nom).toEqual([]);
  }
  // Every session keeps its point and its title.
  expect(courbe!.disques).toHaveLength(57);
  expect(courbe!.disques.every((d) => /^Séance \d+ — (\d+ %|sans présence comptabilisée)$/.test(d.titre))).toBe(true);
  // Ada's mean (180 + 96 × 1.5) / 2.5 = 129.6 stands on the top edge.
  const ada = nuage!.disques.find((d) => d.titre.startsWith("Ada Abena"))!;
  expect(ada.titre).toMatch(/, moyenne 129,60$/);
  expect(ada.cy).toBe(12);
  expect(nuage!.disques.every((d) => d.cx >= 30 && d.cx <= 432 && d.cy >= 12 && d.cy <= 178)).toBe(true);
});
