// The data file changed in ways the page cannot see for itself: replaced
// while the page's process dies (the host reloads the page and opens the
// path again), or written over in place, as `cp` or a sync client's rewrite
// does. What the teacher typed is in a rescue copy the page names, and the
// other computer's file is never written to.
import { execFileSync } from "node:child_process";
import { chmodSync, chownSync, existsSync, readFileSync, renameSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import {
  ajouterAuClavier,
  avisFichier,
  fermerApresLAvis,
  focaliserBouton,
  ouvrirAvecUnCours,
  ouvrirLaClasse,
} from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();
// "nobody", whom file modes bind
const personne = 65534;

const sqlite = (fichier: string, requete: string) =>
  execFileSync("sqlite3", [fichier, requete], { encoding: "utf8" }).trim();
const etudiants = (fichier: string) =>
  sqlite(fichier, "SELECT group_concat(nom, ',') FROM (SELECT nom FROM etudiant ORDER BY nom)");

const nomsDansLaListe = (p: Programme) =>
  p.session.executer<string[]>(
    "return [...document.querySelectorAll('tbody tr')].map((r) => r.cells[1]?.textContent ?? '').filter((t) => t !== '')",
  );

// The other computer's copy of the file (one student of its own more) made
// beside it, then a student typed into the open class.
async function autreCopiePuisDupont(p: Programme): Promise<{ fichier: string; autre: string }> {
  await ouvrirAvecUnCours(p);
  await ouvrirLaClasse(p, "L2 Info A");
  const fichier = join(p.dossiers.application, "velmor.db");
  const autre = join(p.dossiers.application, "arrivee.db");
  sqlite(fichier, `.backup '${autre}'`);
  sqlite(autre, "INSERT INTO etudiant (classe_id, numero, nom, prenom) VALUES (1, '99', 'Ortiz', 'Olga')");
  await ajouterAuClavier(p, "Dupont", "Jean");
  await attendre(async () => (await nomsDansLaListe(p)).includes("Dupont"), "the student added");
  return { fichier, autre };
}

const avisAvecCopie = (p: Programme) =>
  attendre(async () => {
    const texte = await avisFichier(p);
    return texte?.includes("copie de secours /") ? texte : null;
  }, "the notice with its rescue copy");

// The other copy exactly as it came, and no log of the program's beside it
// that a later opening would replay into it.
function autreCopieIntacte(fichier: string, octets: Buffer): void {
  expect(readFileSync(fichier)).toEqual(octets);
  expect(existsSync(`${fichier}-wal`) ? statSync(`${fichier}-wal`).size : 0).toBe(0);
  expect(sqlite(fichier, "PRAGMA quick_check")).toBe("ok");
  expect(etudiants(fichier)).toBe("Abena,Bello,Chu,Ortiz");
}

it("a file replaced while the page's process dies: the reloaded page says where the rescue copy is, which holds the typed student", async () => {
  const p = await programmes.lancer(undefined, { rattachable: true });
  const { fichier, autre } = await autreCopiePuisDupont(p);
  const octets = readFileSync(autre);
  renameSync(autre, fichier);
  const pids = await attendre(() => {
    const t = p.processusWeb();
    return t.length > 0 ? t : null;
  }, "the page's process");
  for (const pid of pids) process.kill(pid, "SIGKILL");
  await p.reprendreSession();

  const avis = await avisAvecCopie(p);
  expect(avis).toContain("remplacé par un autre");
  const secours = /copie de secours (\S+\.db)\./.exec(avis)![1]!;
  expect(secours.startsWith(join(p.dossiers.application, "sauvegardes", "secours-velmor-"))).toBe(true);
  expect(etudiants(secours)).toBe("Abena,Bello,Chu,Dupont");
  // This page saw no change itself: the close ends at once.
  await p.demanderFermeture();
  expect(await p.attendreFin()).toBe(0);
  autreCopieIntacte(fichier, octets);
  expect(etudiants(secours)).toBe("Abena,Bello,Chu,Dupont");
});

it("a copy written over the open file in place is noticed at the next write, which is refused, and never written to", async () => {
  const p = await programmes.lancer();
  const { fichier, autre } = await autreCopiePuisDupont(p);
  const octets = readFileSync(autre);
  const inode = statSync(fichier).ino;
  // Into the same inode, as `cp arrivee.db velmor.db` does.
  writeFileSync(fichier, octets);
  expect(statSync(fichier).ino).toBe(inode);

  await ajouterAuClavier(p, "Martin", "Paul");
  const avis = await avisAvecCopie(p);
  expect(avis).toContain("remplacé par un autre");
  const secours = /copie de secours (\S+\.db)\./.exec(avis)![1]!;
  expect(await nomsDansLaListe(p)).not.toContain("Martin");
  expect((await fermerApresLAvis(p)).statut).toBe(0);
  autreCopieIntacte(fichier, octets);
  expect(sqlite(secours, "PRAGMA quick_check")).toBe("ok");
  expect(etudiants(secours)).toBe("Abena,Bello,Chu,Dupont");
});

it("a rescue copy that cannot be made: the first button keeps the work, opening the file as it is asks first, and a retry saves the typed student", async () => {
  const p = await programmes.lancer(undefined, { utilisateur: personne });
  const { fichier, autre } = await autreCopiePuisDupont(p);
  const dossier = p.dossiers.application;
  chownSync(autre, personne, personne);
  const octets = readFileSync(autre);
  renameSync(autre, fichier);
  // No folder takes the copy: neither the backups folder, nor the file's
  // own, which is the program's folder too.
  const sauvegardes = join(dossier, "sauvegardes");
  const dossiers = existsSync(sauvegardes) ? [sauvegardes, dossier] : [dossier];
  for (const d of dossiers) chmodSync(d, 0o555);

  await ajouterAuClavier(p, "Martin", "Paul");
  const boutons = () =>
    p.session.executer<string[]>(
      "return [...document.querySelectorAll('.avis-fichier button')].map((b) => b.textContent)",
    );
  await attendre(
    async () => (await avisFichier(p))?.includes("La copie de secours n'a pas pu être faite"),
    "the failed rescue said",
  );
  expect((await boutons())[0]).toBe("Réessayer la copie de secours");

  await focaliserBouton(p, "Ouvrir le fichier tel qu'il est maintenant", ".avis-fichier");
  await p.session.taper(Touches.entree);
  await attendre(
    async () => (await avisFichier(p))?.includes("Aucune copie de secours n'a été faite"),
    "the question before the loss",
  );
  await focaliserBouton(p, "Garder mes modifications", ".avis-fichier");
  await p.session.taper(Touches.entree);
  await attendre(async () => (await boutons())[0] === "Réessayer la copie de secours", "the work kept");

  for (const d of dossiers) chmodSync(d, 0o755);
  await focaliserBouton(p, "Réessayer la copie de secours", ".avis-fichier");
  await p.session.taper(Touches.entree);
  const avis = await avisAvecCopie(p);
  const secours = /copie de secours (\S+\.db)\./.exec(avis)![1]!;
  expect(etudiants(secours)).toBe("Abena,Bello,Chu,Dupont");
  expect((await fermerApresLAvis(p)).statut).toBe(0);
  autreCopieIntacte(fichier, octets);
});
