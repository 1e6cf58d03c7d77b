// What a Linux screen reader gets from the real window: the accessibility
// tree read over AT-SPI holds every text the page draws, names every control
// that takes the focus, and exposes each dialog as a dialog named by its
// title, on the main screens of a course.
import { expect, it } from "vitest";
import { type NoeudAccessible, lireArbre, textesVisibles, utiliserBusSession } from "./accessibilite";
import {
  cliquer,
  cliquerRail,
  executer,
  ouvrirAvecUnCours,
  ouvrirLaClasse,
  ouvrirNotes,
  recharger,
} from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();
const acces = utiliserBusSession();

// The roles of the controls a reader announces by their name.
const rolesDeControle = new Set([
  "push button",
  "toggle button",
  "check box",
  "radio button",
  "entry",
  "password text",
  "spin button",
  "combo box",
  "list box",
  "link",
  "menu item",
  "page tab",
  "slider",
  "table row",
  "list item",
]);

interface Constat {
  // Drawn texts no node of the tree names or holds, with their element.
  absents: string[];
  // Focusable controls of the document without a name, by role.
  sansNom: string[];
  // Each open dialog of the page with its title, and what the tree exposes.
  dialogues: { titre: string | null; dansLArbre: boolean }[];
}

async function constater(p: Programme): Promise<{ constat: Constat; noeuds: NoeudAccessible[] }> {
  const textes = await textesVisibles(p);
  const titres = await p.session.executer<(string | null)[]>(
    `return [...document.querySelectorAll('[role="dialog"]')].map((d) => d.getAttribute("aria-label"));`,
  );
  // The tree has the new screen once it has the top dialog's title, the
  // screen's heading, or else its first panel's title.
  const repere = await p.session.executer<string>(
    `const d = [...document.querySelectorAll('[role="dialog"]')].pop();
     if (d) return d.getAttribute("aria-label");
     const t = document.querySelector("main h1, main .bloc > header > .lab");
     return t ? t.textContent : "";`,
  );
  const lecture = await lireArbre(acces.bus, p, repere, [...new Set(textes.map((t) => t.texte))]);
  const dialoguesDeLArbre = lecture.noeuds.filter((n) => n.dansDocument && n.role === "dialog");
  const constat = {
    absents: lecture.absents.map((a) => `${a} — ${textes.find((t) => t.texte === a)?.element ?? "?"}`),
    sansNom: lecture.noeuds
      .filter((n: NoeudAccessible) => n.dansDocument && n.focalisable && rolesDeControle.has(n.role) && !n.nom.trim())
      .map((n) => `${n.role}: ${n.texte}`),
    dialogues: titres.map((titre) => ({ titre, dansLArbre: dialoguesDeLArbre.some((d) => d.nom === titre) })),
  };
  return { constat, noeuds: lecture.noeuds };
}

const ecranAuTitre = (p: Programme, titre: string) =>
  attendre(
    () =>
      p.session.executer<boolean>(
        "return [...document.querySelectorAll('h1')].some((h) => h.textContent.includes(arguments[0]))",
        titre,
      ),
    `the screen "${titre}"`,
  );

const dialogueOuvert = (p: Programme, titre: string) =>
  attendre(
    () => p.session.executer<boolean>(`return !!document.querySelector('[role="dialog"][aria-label="${titre}"]')`),
    `the dialog "${titre}"`,
  );

const sansDialogue = (p: Programme) =>
  attendre(() => p.session.executer<boolean>(`return !document.querySelector('[role="dialog"]')`), "the dialog closed");

// The course's tab `onglet`, once the page shows `texte`.
async function ongletAuTexte(p: Programme, onglet: string, texte: string): Promise<void> {
  await cliquerRail(p, "Algorithmique");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent === arguments[0]);
         if (o && o.getAttribute("aria-selected") !== "true") setTimeout(() => o.click(), 0);
         return !!o && document.querySelector("main").textContent.includes(arguments[1]);`,
        onglet,
        texte,
      ),
    `the tab ${onglet}`,
  );
}

// The screens visited in turn, each reached from the one before.
const ecrans: [string, (p: Programme) => Promise<unknown>][] = [
  ["home", (p) => ecranAuTitre(p, "Mes enseignements")],
  [
    "settings",
    async (p) => {
      await cliquerRail(p, "Réglages et sauvegarde");
      await attendre(
        () => p.session.executer<boolean>("return document.body.textContent.includes('Fichier de données')"),
        "the settings' data file panel",
      );
    },
  ],
  ["class list", (p) => ouvrirLaClasse(p, "L2 Info A")],
  [
    "course workspace",
    async (p) => {
      await cliquerRail(p, "Algorithmique");
      await attendre(
        () => p.session.executer<boolean>("return document.body.textContent.includes('Nouvelle séance')"),
        "the class log",
      );
    },
  ],
  [
    "export dialog",
    async (p) => {
      await attendre(() => cliquer(p, "Exporter"), "the class log's export button");
      await dialogueOuvert(p, "Exporter");
    },
  ],
  [
    "roll call",
    async (p) => {
      await p.session.touches(Touches.echap);
      await sansDialogue(p);
      await cliquerRail(p, "Mes enseignements");
      await attendre(() => cliquer(p, "Faire l'appel"), "the next session on the home screen");
      await attendre(
        () => p.session.executer<boolean>(`return !!document.querySelector('[aria-label="Ada Abena, Présent"]')`),
        "the roll call's tiles",
      );
    },
  ],
  ["students tab", (p) => ongletAuTexte(p, "Étudiants", "Étudiants · L2 Info A · 3 inscrits")],
  [
    "student sheet",
    async (p) => {
      await attendre(
        () =>
          p.session.executer<boolean>(
            `const r = [...document.querySelectorAll("tr.ligne-active")].find((x) => x.textContent.includes("Ada Abena"));
             if (r) setTimeout(() => r.click(), 0);
             return !!r;`,
          ),
        "Ada's row",
      );
      await ecranAuTitre(p, "Ada Abena");
    },
  ],
  ["statistics", (p) => ongletAuTexte(p, "Statistiques", "Répartition des statuts")],
  ["course settings", (p) => ongletAuTexte(p, "Réglages du cours", "Plan de cours")],
  ["grades", (p) => ouvrirNotes(p)],
  [
    "evaluations dialog",
    async (p) => {
      await attendre(() => cliquer(p, "Évaluations"), "the evaluations button");
      await dialogueOuvert(p, "Évaluations du cours");
    },
  ],
  [
    "fast entry",
    async (p) => {
      await p.session.touches(Touches.echap);
      await sansDialogue(p);
      await attendre(() => cliquer(p, "Saisie en rafale"), "the fast entry button");
      await attendre(
        () => p.session.executer<boolean>("return document.body.textContent.includes('Saisie en rafale · 1 sur 3')"),
        "the fast entry",
      );
    },
  ],
];

it("holds every drawn text, names every control and exposes each dialog with its title, screen after screen", async () => {
  const p = await programmes.lancer(undefined, { env: acces.bus.env });
  const db = await ouvrirAvecUnCours(p);
  const evaluation =
    "INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) VALUES (?, 1, ?, 'DS', ?, 20)";
  await executer(p, db, evaluation, [1, "DS n°1", 2]);
  await executer(p, db, evaluation, [2, "TP réseau", 1]);
  await executer(p, db, "INSERT INTO note (evaluation_id, etudiant_id, valeur) VALUES (1, 1, 12.5), (2, 2, 15)");
  await recharger(p);

  const constats: Record<string, Constat> = {};
  let rafale: NoeudAccessible[] = [];
  for (const [nom, aller] of ecrans) {
    await aller(p);
    const { constat, noeuds } = await constater(p);
    constats[nom] = constat;
    if (nom === "fast entry") rafale = noeuds;
  }
  const attendu = Object.fromEntries(
    Object.entries(constats).map(([nom, c]) => [
      nom,
      { absents: [], sansNom: [], dialogues: c.dialogues.map((d) => ({ titre: d.titre, dansLArbre: true })) },
    ]),
  );
  expect(constats).toEqual(attendu);
  // Each dialog screen had its dialog.
  expect(constats["export dialog"]!.dialogues.map((d) => d.titre)).toEqual(["Exporter"]);
  expect(constats["evaluations dialog"]!.dialogues.map((d) => d.titre)).toEqual(["Évaluations du cours"]);
  // The fast entry's fields, focusable (so the check of names above saw
  // them), are named after the student, whom its polite live region names too.
  expect(rafale.filter((n) => n.dansDocument && n.role === "entry" && n.focalisable).map((n) => n.nom)).toEqual([
    "Ada Abena \u2014 DS n°1 · coef 2 · sur 20",
    "Ada Abena \u2014 TP réseau · coef 1 · sur 20",
  ]);
  expect(rafale.filter((n) => n.dansDocument && n.texte === "Ada Abena, 1 sur 3")).toHaveLength(1);

  // The check itself: a span laid out as a block (here a flex item) is
  // missed, a div beside it is not.
  await p.session.executer(
    `const ligne = document.createElement("div");
     ligne.style.display = "flex";
     ligne.innerHTML = "<span>Texte dans un span en bloc</span><div>Texte dans un div</div>";
     document.querySelector("main").prepend(ligne);`,
  );
  const { constat } = await constater(p);
  expect(constat.absents).toEqual(["Texte dans un span en bloc \u2014 span (block)"]);
  // Thirteen screens, each tree read whole over the bus: minutes on a loaded machine.
}, 420_000);
