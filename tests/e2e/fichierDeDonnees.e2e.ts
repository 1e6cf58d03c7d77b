// The data file where teachers keep it: replaced by a synchronisation
// service under the open program, read-only, with a backups folder that
// refuses copies. The program runs as a user that file modes bind (root
// writes through them), and the files are read back once it has ended.
import { execFileSync } from "node:child_process";
import { chmodSync, chownSync, existsSync, readFileSync, readdirSync, renameSync, statSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import {
  ajouterAuClavier,
  avisFichier,
  cliquerRail,
  executer,
  fermerApresLAvis,
  lire,
  ouvrirAvecUnCours,
  ouvrirLaClasse,
  ouvrirNotes,
  taille,
} from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import type { ReferenceElement } from "./webdriver";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();
// "nobody"
const personne = 65534;

const sqlite = (fichier: string, requete: string) =>
  execFileSync("sqlite3", [fichier, requete], { encoding: "utf8" }).trim();

const element = (p: Programme, css: string) =>
  attendre(() => p.session.executer<ReferenceElement | null>("return document.querySelector(arguments[0])", css), css);

// The program closed in order, then started again on the same folders.
async function fermerPuisRelancer(p: Programme, entreDeux: () => void = () => undefined): Promise<void> {
  await p.demanderFermeture();
  expect(await p.attendreFin()).toBe(0);
  entreDeux();
  await p.relancer();
  await attendre(() => p.session.executer<boolean>("return !!document.querySelector('header.barre')"), "the home");
}

const nomsDansLaListe = (p: Programme) =>
  p.session.executer<string[]>(
    "return [...document.querySelectorAll('tbody tr')].map((r) => r.cells[1]?.textContent ?? '').filter((t) => t !== '')",
  );

it.each(["WAL", "DELETE"])(
  "with a %s journal, a copy put in place of the open file is never written to, and the teacher's work is kept and said",
  async (journal) => {
    const p = await programmes.lancer(undefined, { utilisateur: personne });
    await ouvrirAvecUnCours(p);
    const fichier = join(p.dossiers.application, "velmor.db");
    const copies = join(p.dossiers.application, "sauvegardes");
    await fermerPuisRelancer(p, () => sqlite(fichier, `PRAGMA journal_mode = ${journal}`));
    expect(sqlite(fichier, "PRAGMA journal_mode")).toBe(journal.toLowerCase());

    await ouvrirLaClasse(p, "L2 Info A");
    await ajouterAuClavier(p, "Dupont", "Jean");
    await attendre(async () => (await nomsDansLaListe(p)).includes("Dupont"), "the first student added");

    // The other copy, as a synchronisation service brings it: written beside,
    // then renamed over the open file.
    const autre = join(p.dossiers.application, "arrivee.db");
    sqlite(fichier, `.backup '${autre}'`);
    sqlite(autre, "INSERT INTO reglage (cle, valeur) VALUES ('venue.de', 'autre poste')");
    // The program's user owns what it syncs.
    chownSync(autre, personne, personne);
    const octets = readFileSync(autre);
    const copiesAvant = readdirSync(copies).filter((n) => n.startsWith("velmor-"));
    renameSync(autre, fichier);

    await ajouterAuClavier(p, "Martin", "Paul");
    // The refusal is said under the entry row, in French, and what was typed stays.
    const refus = await attendre(
      () =>
        p.session.executer<string | null>(
          `const champ = document.querySelector('input[aria-label="Nom du nouvel étudiant"]');
           const note = document.getElementById(champ.getAttribute("aria-describedby"));
           return note && note.textContent.includes("remplacé") ? note.textContent : null;`,
        ),
      "the refusal beside the entry row",
    );
    expect(refus).toContain("Le fichier de données a été déplacé, remplacé ou supprimé");
    expect(
      await p.session.executer<string[]>(
        `return ["Nom", "Prénom"].map((n) => document.querySelector('input[aria-label="' + n + ' du nouvel étudiant"]').value)`,
      ),
    ).toEqual(["Martin", "Paul"]);
    const avis = await attendre(async () => {
      const texte = await avisFichier(p);
      return texte?.includes("copie de secours /") ? texte : null;
    }, "the notice with its rescue copy");
    expect(avis).toContain("remplacé par un autre");
    const secours = /copie de secours (\S+\.db)\./.exec(avis)![1]!;
    expect(secours.startsWith(join(copies, "secours-velmor-"))).toBe(true);
    expect(await nomsDansLaListe(p)).toEqual(["Abena", "Bello", "Chu", "Dupont"]);

    // The close says once more where the work is, and ends once that was read.
    expect((await fermerApresLAvis(p)).statut).toBe(0);
    // The other copy exactly as it came, with no log of the program's left
    // beside it to be replayed at the next start.
    expect(readFileSync(fichier)).toEqual(octets);
    expect(existsSync(`${fichier}-wal`) ? statSync(`${fichier}-wal`).size : 0).toBe(0);
    expect(sqlite(fichier, "SELECT valeur FROM reglage WHERE cle = 'venue.de'")).toBe("autre poste");
    // What the teacher had is in the rescue copy; no closing copy was taken of
    // the other file.
    expect(sqlite(secours, "SELECT group_concat(nom, ',') FROM (SELECT nom FROM etudiant ORDER BY nom)")).toBe(
      "Abena,Bello,Chu,Dupont",
    );
    expect(readdirSync(copies).filter((n) => n.startsWith("velmor-"))).toEqual(copiesAvant);
  },
);

it("a read-only data file is said at opening, and a mark typed into it is flagged, never looking saved", async () => {
  const p = await programmes.lancer(undefined, { utilisateur: personne });
  const db = await ouvrirAvecUnCours(p);
  await executer(
    p,
    db,
    "INSERT INTO evaluation (id, cours_id, libelle, type, coefficient, bareme) VALUES (1, 1, 'Devoir 1', 'DS', 1, 20)",
  );
  const fichier = join(p.dossiers.application, "velmor.db");
  await fermerPuisRelancer(p, () => chmodSync(fichier, 0o444));

  const avis = await attendre(() => avisFichier(p), "the read-only notice");
  expect(avis).toContain("ne peut pas être modifié");
  await ouvrirNotes(p);
  await p.session.cliquerA(await element(p, 'input[aria-label="Devoir 1 · Ada Abena"]'));
  await p.session.taper(`12${Touches.tab}`);
  const cellule = await attendre(
    () =>
      p.session.executer<[string, string | null, string] | null>(
        `const c = document.querySelector('input[aria-label="Devoir 1 · Ada Abena"]');
         return c.getAttribute("aria-invalid") === "true" ? [c.value, c.title, document.body.textContent] : null;`,
      ),
    "the mark flagged as not saved",
  );
  expect(cellule[0]).toBe("12");
  expect(cellule[1]).toContain("Non enregistrée");
  expect(cellule[1]).toContain("lecture seule");
  expect(cellule[2]).toContain("Note de Ada Abena en Devoir 1 non enregistrée");
  expect(await lire(p, db, "SELECT count(*) AS n FROM note")).toEqual([{ n: 0 }]);
  // The notice stays in view however far the screen is scrolled, and covers
  // no field, at both sizes.
  for (const [l, h] of [
    [1320, 860],
    [900, 620],
  ] as const) {
    await taille(p, l, h);
    expect(
      await p.session.executer<[boolean, boolean]>(
        `scrollTo(0, document.documentElement.scrollHeight);
         const a = document.querySelector(".avis-fichier").getBoundingClientRect();
         const c = document.querySelector('input[aria-label="Devoir 1 · Ada Abena"]');
         c.scrollIntoView({ block: "nearest" });
         const r = c.getBoundingClientRect();
         return [a.top >= 0 && a.bottom <= innerHeight && a.height > 0,
                 document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === c];`,
      ),
    ).toEqual([true, true]);
  }
});

it("a backups folder that refuses copies is said on the settings screen and at close, and the close still ends", async () => {
  const p = await programmes.lancer(undefined, { utilisateur: personne });
  await ouvrirAvecUnCours(p);
  const fichier = join(p.dossiers.application, "velmor.db");
  const copies = join(p.dossiers.application, "sauvegardes");
  await fermerPuisRelancer(p, () => chmodSync(copies, 0o555));
  const avant = readdirSync(copies);

  await cliquerRail(p, "Réglages et sauvegarde");
  await attendre(
    () => p.session.executer<boolean>("return document.body.textContent.includes('ne peut pas être écrit')"),
    "the copies panel's warning",
  );
  expect(await p.session.executer<boolean>("return document.body.textContent.includes('La première sera créée')")).toBe(
    false,
  );

  const { avis, statut } = await fermerApresLAvis(p);
  expect(avis).toContain("La copie de fermeture n'a pas pu être faite");
  expect(statut).toBe(0);
  expect(readdirSync(copies)).toEqual(avant);
  expect(existsSync(`${fichier}.verrou`)).toBe(false);
});
