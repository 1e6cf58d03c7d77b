// Records written straight into the data file of a program that is open on
// it, through the page's own database commands, and the clicks the tests use.
import { join } from "node:path";
import { type Programme, attendre } from "./programme";
import type { ReferenceElement } from "./webdriver";
import { Touches } from "./webdriver";

export async function executer(p: Programme, db: string, query: string, values: unknown[] = []): Promise<void> {
  const r = await p.appeler("plugin:sql|execute", { db, query, values });
  if ("err" in r) throw new Error(String(r.err));
}

export async function lire(p: Programme, db: string, query: string, values: unknown[] = []): Promise<unknown> {
  const r = await p.appeler("plugin:sql|select", { db, query, values });
  if ("err" in r) throw new Error(String(r.err));
  return r.ok;
}

// Clicks the first button whose text, or accessible name, is `nom`.
export function cliquer(p: Programme, nom: string): Promise<boolean> {
  return p.session.executer<boolean>(
    `const b = [...document.querySelectorAll("button")].find(
       (x) => x.textContent.trim() === arguments[0] || x.getAttribute("aria-label") === arguments[0]);
     if (!b) return false;
     setTimeout(() => b.click(), 0);
     return true;`,
    nom,
  );
}

// Clicks the rail's entry whose text holds `texte`; false while there is none.
export function cliquerDansLeRail(p: Programme, texte: string): Promise<boolean> {
  return p.session.executer<boolean>(
    `const b = [...document.querySelectorAll("nav.rail button")].find((x) => x.textContent.includes(arguments[0]));
     if (!b) return false;
     setTimeout(() => b.click(), 0);
     return true;`,
    texte,
  );
}

// Clicks the rail entry whose text holds `texte`, once there is one.
export const cliquerRail = (p: Programme, texte: string) =>
  attendre(() => cliquerDansLeRail(p, texte), `the rail entry "${texte}"`);

// Opens the course of `ouvrirAvecUnCours` from the rail.
export function ouvrirLeCours(p: Programme): Promise<boolean> {
  return cliquerRail(p, "Algorithmique");
}

// The grades tab of that course, once its grid has a field.
export async function ouvrirNotes(p: Programme): Promise<void> {
  await ouvrirLeCours(p);
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent === "Notes et CC");
         if (!o) return false;
         if (o.getAttribute("aria-selected") !== "true") setTimeout(() => o.click(), 0);
         return !!document.querySelector("table input");`,
      ),
    "the grades tab",
  );
}

// Clicks the export dialog's "Exporter" and waits until the dialog shows the
// path the file was saved to.
export async function exporterVers(p: Programme, cible: string, delai = 60_000): Promise<void> {
  await p.session.executer(
    `const b = [...document.querySelectorAll('[role="dialog"] button')].find((x) => x.textContent.trim() === "Exporter");
     setTimeout(() => b.click(), 0);`,
  );
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return document.querySelector('[role="dialog"]').textContent.includes(arguments[0])`,
        cible,
      ),
    "the saved path shown in the dialog",
    delai,
  );
}

// Resizes the window and waits until the page has the new size; with the
// desktop's text scaled by `echelle` (GDK_DPI_SCALE), the page's CSS view is
// the window's size divided by it.
export async function taille(p: Programme, largeur: number, hauteur: number, echelle = 1) {
  await p.session.definirTaille(largeur, hauteur);
  const vue = [Math.floor(largeur / echelle), Math.floor(hauteur / echelle)];
  await attendre(
    () =>
      p.session.executer<boolean>(
        "return Math.abs(innerWidth - arguments[0]) <= 1 && Math.abs(innerHeight - arguments[1]) <= 1",
        vue[0],
        vue[1],
      ),
    `a ${largeur}x${hauteur} window at text scale ${echelle}`,
  );
}

export const titre = (p: Programme) =>
  p.session.executer<string | null>("return document.querySelector('h1')?.textContent ?? null");

export const attendreTitre = (p: Programme, attendu: string) =>
  attendre(async () => (await titre(p)) === attendu, `the title "${attendu}"`);

export const seanceDeTest = "3f1c2a9e-0000-4000-8000-000000000001";

const applicationAffichee = (p: Programme) =>
  p.session.executer<boolean>("return !!document.querySelector('header.barre')");

// The first run's data file, at its default place; gives its connection string.
export async function creerLeFichier(p: Programme): Promise<string> {
  await attendre(() => cliquer(p, "Créer le velmor"), "the first-run screen");
  await attendre(() => applicationAffichee(p), "the home screen");
  return `sqlite:${join(p.dossiers.application, "velmor.db")}`;
}

// Reloads the page, so that the open application lists what was written.
export async function recharger(p: Programme): Promise<void> {
  await p.session.executer("location.reload()");
  await p.attendrePage();
  await attendre(() => applicationAffichee(p), "the reloaded application");
}

// The first run's data file, then a school with one class of three students,
// a course enrolling them and a session planned today; the page is reloaded
// so that the open application lists them. Gives the connection string.
export async function ouvrirAvecUnCours(p: Programme): Promise<string> {
  const db = await creerLeFichier(p);
  const aujourdhui = new Date().toISOString().slice(0, 10);
  await executer(p, db, "INSERT INTO etablissement (id, nom) VALUES (?, ?)", [1, "ESTN"]);
  await executer(p, db, "INSERT INTO classe (id, etablissement_id, libelle) VALUES (?, ?, ?)", [1, 1, "L2 Info A"]);
  await executer(p, db, "INSERT INTO cours (id, classe_id, matiere, volume_horaire_prevu) VALUES (?, ?, ?, ?)", [
    1,
    1,
    "Algorithmique",
    30,
  ]);
  const etudiants = [
    [1, "01", "Abena", "Ada"],
    [2, "02", "Bello", "Ben"],
    [3, "03", "Chu", "Cléo"],
  ] as const;
  for (const [id, numero, nom, prenom] of etudiants) {
    await executer(p, db, "INSERT INTO etudiant (id, classe_id, numero, nom, prenom) VALUES (?, ?, ?, ?, ?)", [
      id,
      1,
      numero,
      nom,
      prenom,
    ]);
    await executer(p, db, "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) VALUES (?, ?, ?)", [
      1,
      id,
      aujourdhui,
    ]);
  }
  await executer(p, db, "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin) VALUES (?, ?, ?, ?, ?)", [
    seanceDeTest,
    1,
    aujourdhui,
    "08:00",
    "10:00",
  ]);
  await recharger(p);
  return db;
}

// Opens the course "Algorithmique" from the rail, then its tab `onglet`.
export async function ouvrirOngletDuCours(p: Programme, onglet: string): Promise<void> {
  await ouvrirLeCours(p);
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent === arguments[0]);
         if (!o) return false;
         setTimeout(() => o.click(), 0);
         return true;`,
        onglet,
      ),
    `the tab ${onglet}`,
  );
}

// The close of a program whose data file changed under it, or whose closing
// copy failed: the window waits on the frame's notice until "Fermer Velmor"
// is pressed, then ends. Gives what the notice said, and the exit status.
export async function fermerApresLAvis(p: Programme): Promise<{ avis: string; statut: number }> {
  await p.demanderFermeture();
  const [bouton, avis] = await attendre(
    () =>
      p.session.executer<[ReferenceElement, string] | null>(
        `const b = [...document.querySelectorAll(".avis-fichier button")].find((x) => x.textContent === "Fermer Velmor");
         return b ? [b, document.querySelector(".avis-fichier").textContent] : null;`,
      ),
    "the close waiting on its notice",
  );
  if (p.statut() !== null) throw new Error("the program ended before the notice was read");
  // The window goes with the click: the driver may answer it with an error.
  await p.session.cliquerA(bouton).catch(() => undefined);
  return { avis, statut: await p.attendreFin() };
}

const champNouveauNom = 'input[aria-label="Nom du nouvel étudiant"]';

// The student list of the class `libelle`, from "Établissements et classes",
// once its entry row shows.
export async function ouvrirLaClasse(p: Programme, libelle: string): Promise<void> {
  await attendre(() => cliquer(p, "Établissements et classes"), "the establishments entry");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const r = [...document.querySelectorAll("tr.ligne-active")].find((x) => x.textContent.includes(arguments[0]));
         if (!r) return false;
         setTimeout(() => r.click(), 0);
         return true;`,
        libelle,
      ),
    `the class ${libelle} in the list`,
  );
  await attendre(
    () => p.session.executer<boolean>("return !!document.querySelector(arguments[0])", champNouveauNom),
    "the class's student list",
  );
}

// A student typed into the class list's entry row by key presses, Enter included.
export async function ajouterAuClavier(p: Programme, nom: string, prenom: string): Promise<void> {
  await p.session.saisir(champNouveauNom, nom);
  await p.session.saisir('input[aria-label="Prénom du nouvel étudiant"]', `${prenom}${Touches.entree}`);
}

// The frame's notice about the data file, or null.
export const avisFichier = (p: Programme) =>
  p.session.executer<string | null>("return document.querySelector('.avis-fichier')?.textContent ?? null");

// Focuses the enabled button of text or name `nom` inside what `dans`
// selects, once there is one: the next key press acts on it.
export const focaliserBouton = (p: Programme, nom: string, dans = "body") =>
  attendre(
    () =>
      p.session.executer<boolean>(
        `const b = [...document.querySelectorAll(arguments[1] + " button")].find(
           (x) => (x.textContent.trim() === arguments[0] || x.getAttribute("aria-label") === arguments[0]) && !x.disabled);
         b?.focus();
         return !!b && document.activeElement === b;`,
        nom,
        dans,
      ),
    `the button "${nom}", focused`,
  );
