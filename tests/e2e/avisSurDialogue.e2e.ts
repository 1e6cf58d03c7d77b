// The file notice over an open dialog, in the real window: with « Coller une
// liste » open, the data file replaced under the program. The notice is drawn
// in the dialog on top (the platform makes the page behind inert), real Tab
// presses reach its buttons and Enter works them, the refused add is said in
// the dialog, and the files hold afterwards all that the teacher typed.
import { readFileSync, renameSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { expect, it } from "vitest";
import { lireArbre, utiliserBusSession } from "./accessibilite";
import { ajouterAuClavier, focaliserBouton, ouvrirAvecUnCours, ouvrirLaClasse } from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();
const acces = utiliserBusSession();

const sqlite = (fichier: string, requete: string) =>
  execFileSync("sqlite3", [fichier, requete], { encoding: "utf8" }).trim();

const dialogue = `document.querySelector('dialog[aria-label="Coller une liste d\\'étudiants"]')`;

// Where the focus is: its text, whether it is in the dialog on top (the one
// the pointer reaches at the window's corner), and in the notice drawn there.
const focus = (p: Programme) =>
  p.session.executer<{ nom: string; dansLeHaut: boolean; dansLAvis: boolean }>(
    `const a = document.activeElement;
     const haut = document.elementFromPoint(2, 2)?.closest("dialog:modal");
     return {
       nom: a?.getAttribute("aria-label") ?? a?.textContent.trim() ?? "",
       dansLeHaut: !!haut && haut === ${dialogue} && haut.contains(a),
       dansLAvis: !!a?.closest(".place-avis .avis-fichier"),
     };`,
  );

// Tab pressed until the focus is on `nom` (or in the notice), each press
// checked: the focus stays in the dialog.
async function tabJusqua(p: Programme, arrivee: (f: Awaited<ReturnType<typeof focus>>) => boolean, quoi: string) {
  for (let i = 0; i < 30; i++) {
    const f = await focus(p);
    expect(f.dansLeHaut, `press ${i} on "${f.nom}"`).toBe(true);
    if (arrivee(f)) return f;
    await p.session.touches(Touches.tab);
  }
  throw new Error(`Tab never reached ${quoi}`);
}

const nomsDansLaListe = (p: Programme) =>
  p.session.executer<string[]>(
    "return [...document.querySelectorAll('main tbody tr')].map((r) => r.cells[1]?.textContent ?? '').filter((t) => t !== '')",
  );

async function ouvrirLeCollage(p: Programme) {
  await focaliserBouton(p, "Coller une liste", "main");
  await p.session.touches(Touches.entree);
  await attendre(async () => (await focus(p)).nom === "Liste brute", "the focus on the raw list");
  await p.session.taper(`ZOLA Emile${Touches.entree}HUGO Victor`);
}

it("with the paste dialog open over a replaced file, the notice is in it and works by keys, and the refusal is said there", async () => {
  const p = await programmes.lancer(undefined, { env: acces.bus.env });
  await ouvrirAvecUnCours(p);
  const fichier = join(p.dossiers.application, "velmor.db");
  await ouvrirLaClasse(p, "L2 Info A");
  await ajouterAuClavier(p, "Dupont", "Jean");
  await attendre(async () => (await nomsDansLaListe(p)).includes("Dupont"), "the first student added");
  await ouvrirLeCollage(p);

  // Another computer's copy renamed over the open file.
  const autre = join(p.dossiers.application, "arrivee.db");
  sqlite(fichier, `.backup '${autre}'`);
  sqlite(autre, "INSERT INTO reglage (cle, valeur) VALUES ('venue.de', 'autre poste')");
  const octets = readFileSync(autre);
  renameSync(autre, fichier);

  await tabJusqua(p, (f) => f.nom === "Ajouter 2 étudiants", "the add button");
  await p.session.touches(Touches.entree);
  const refus = await attendre(
    () => p.session.executer<string | null>(`return ${dialogue}?.querySelector(".refus-modale")?.textContent ?? null`),
    "the refusal in the dialog",
  );
  expect(refus).toContain("Échec de l'opération : Le fichier de données a été déplacé, remplacé ou supprimé");
  expect(await p.session.executer<string>(`return ${dialogue}.querySelector("textarea").value`)).toBe(
    "ZOLA Emile\nHUGO Victor",
  );
  const avis = await attendre(
    () =>
      p.session.executer<string | null>(
        `const t = ${dialogue}?.querySelector(".place-avis .avis-fichier")?.textContent ?? "";
         return t.includes("copie de secours /") ? t : null;`,
      ),
    "the notice with its rescue copy, in the dialog",
  );
  const secours = /copie de secours (\S+\.db)\./.exec(avis)![1]!;
  // Drawn on top, above the dialog's box, nothing over it.
  expect(
    await p.session.executer<{ dessus: boolean; auDessus: boolean }>(
      `const a = ${dialogue}.querySelector(".place-avis .avis-fichier").getBoundingClientRect();
       const b = ${dialogue}.querySelector(".modale").getBoundingClientRect();
       const e = document.elementFromPoint(a.left + 8, a.top + 8);
       return { dessus: !!e?.closest(".place-avis .avis-fichier"), auDessus: a.bottom <= b.top };`,
    ),
  ).toEqual({ dessus: true, auDessus: true });
  // A screen reader gets its text from the tree.
  const lecture = await lireArbre(acces.bus, p, "Coller une liste d'étudiants", [
    "Le fichier de données a été remplacé par un autre",
  ]);
  expect(lecture.absents).toEqual([]);

  // Tab goes on from the dialog's buttons to the notice's; Enter on
  // « Continuer sur la copie de secours » reopens the work there.
  await tabJusqua(p, (f) => f.nom === "Continuer sur la copie de secours", "the notice's button");
  expect((await focus(p)).dansLAvis).toBe(true);
  await p.session.touches(Touches.entree);
  await attendre(
    () =>
      p.session.executer<boolean>(
        "return !document.querySelector('.avis-fichier') && !!document.querySelector('main h1')",
      ),
    "the program reopened on the rescue copy",
  );
  await ouvrirLaClasse(p, "L2 Info A");
  expect(await nomsDansLaListe(p)).toEqual(["Abena", "Bello", "Chu", "Dupont"]);
  await ouvrirLeCollage(p);
  await tabJusqua(p, (f) => f.nom === "Ajouter 2 étudiants", "the add button");
  await p.session.touches(Touches.entree);
  await attendre(async () => (await nomsDansLaListe(p)).length === 6, "the pasted students added");

  await p.demanderFermeture();
  expect(await p.attendreFin()).toBe(0);
  // The other computer's file as it came; the teacher's work, all of it, in the copy.
  expect(readFileSync(fichier)).toEqual(octets);
  expect(
    sqlite(secours, "SELECT group_concat(lower(nom), ',') FROM (SELECT nom FROM etudiant ORDER BY lower(nom))"),
  ).toBe("abena,bello,chu,dupont,hugo,zola");
});
