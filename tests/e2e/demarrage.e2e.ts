import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { Programme, attendre, utiliserProgrammes } from "./programme";
import type { DossiersProgramme } from "./programme";
import { taille } from "./donneesDeTest";
import { migration0001, migration0002 } from "../../interface/donnees/migrations";

const programmes = utiliserProgrammes();

const pointeur = (d: DossiersProgramme) => join(d.application, "emplacement-velmor.txt");
const defaut = (d: DossiersProgramme) => join(d.application, "velmor.db");
const verrou = (chemin: string) => `${chemin}.verrou`;

const titre = (p: Programme) =>
  p.session.executer<string | null>("return document.querySelector('h1')?.textContent ?? null");
const attendreTitre = (p: Programme, texte: string, delaiMs?: number) =>
  attendre(async () => (await titre(p)) === texte, `the title "${texte}"`, delaiMs);
const attendreApplication = (p: Programme, delaiMs?: number) =>
  attendre(
    () => p.session.executer<string | null>("return document.querySelector('header.barre div.fin.num')?.title ?? null"),
    "the open application",
    delaiMs,
  );

function cliquer(p: Programme, libelle: string): Promise<unknown> {
  return p.session.executer(
    `const b = [...document.querySelectorAll("button")].find((x) => x.textContent === arguments[0]);
     if (!b) return false;
     b.click();
     return true;`,
    libelle,
  );
}

const texteNonBase = "Ce fichier n'est pas une base de données Velmor.";
const texteNotes = "Ceci est un texte, pas une base : il dépasse les cent octets d'un en-tête SQLite, largement.";
const boutonsFatale = ["Ouvrir un autre fichier\u2026", "Créer une nouvelle base\u2026", "Quitter"];

const boutons = (p: Programme) =>
  p.session.executer<string[]>("return [...document.querySelectorAll('button')].map((b) => b.textContent)");
// What the screen says about the file it refused.
const attendreRefus = (p: Programme) =>
  attendre(
    () => p.session.executer<string | null>("return document.querySelector('[role=alert]')?.textContent ?? null"),
    "the refusal",
  );

// How far the page scrolls, and how far it would need to for its content.
const mesureDefilement = (p: Programme) =>
  p.session.executer<{ defilement: number; depassement: number }>(
    `const bas = Math.ceil(document.querySelector("#racine > .app").getBoundingClientRect().bottom + scrollY);
     const haut = document.documentElement.scrollHeight;
     return { defilement: haut - innerHeight, depassement: Math.max(0, bas - innerHeight) };`,
  );

const jetonEtranger = "3e4f5a6b-7c8d-4e9f-8a1b-2c3d4e5f6a7b";

// The default file, held by another instance whose heartbeat is fresh.
function verrouilleAilleurs(d: DossiersProgramme): void {
  mkdirSync(d.application, { recursive: true });
  writeFileSync(defaut(d), "");
  const maintenant = new Date().toISOString();
  writeFileSync(
    verrou(defaut(d)),
    JSON.stringify({ ouvertA: maintenant, battement: maintenant, jeton: jetonEtranger }),
  );
}

// A text file named by the pointer, as if it were the data file.
function pointeurVersNotes(d: DossiersProgramme): void {
  mkdirSync(d.application, { recursive: true });
  writeFileSync(join(d.home, "notes.db"), texteNotes);
  writeFileSync(pointeur(d), join(d.home, "notes.db"));
}

async function requete(p: Programme, chemin: string, sql: string, values: unknown[] = [], commande = "select") {
  const r = await p.appeler(`plugin:sql|${commande}`, { db: `sqlite:${chemin}`, query: sql, values });
  if ("err" in r) throw new Error(String(r.err));
  return r.ok;
}

// A Velmor file made outside the program, as a colleague's copy would be.
function baseVelmor(chemin: string, instructions: string[]): void {
  const script = [
    migration0001,
    migration0002,
    "PRAGMA user_version = 2;",
    "INSERT INTO etablissement (id, nom) VALUES (1, 'Lycée Condorcet');",
    "INSERT INTO classe (id, etablissement_id, libelle) VALUES (1, 1, 'L2');",
    ...instructions.map((i) => `${i};`),
  ].join("\n");
  execFileSync("sqlite3", [chemin], { input: script });
}

const copies = (chemin: string) => {
  const dossier = join(chemin, "..", "sauvegardes");
  return existsSync(dossier) ? readdirSync(dossier).filter((n) => /^velmor-.*\.db$/.test(n)) : [];
};

async function fermerEtAttendre(p: Programme): Promise<void> {
  await p.demanderFermeture();
  expect(await p.attendreFin()).toBe(0);
}

describe("the start-up in the program", () => {
  it("creates the data file on the first run and leaves a copy and no lock on close", async () => {
    const programme = await programmes.lancer();
    const d = programme.dossiers;
    await attendreTitre(programme, "Bienvenue dans Velmor");
    expect(await programme.session.executer("return document.title")).toBe("Velmor");
    await cliquer(programme, "Créer le velmor");
    expect(await attendreApplication(programme)).toBe(defaut(d));

    expect(readFileSync(pointeur(d), "utf8")).toBe(defaut(d));
    expect(await requete(programme, defaut(d), "PRAGMA user_version")).toEqual([{ user_version: 2 }]);
    expect(await requete(programme, defaut(d), "PRAGMA journal_mode")).toEqual([{ journal_mode: "wal" }]);
    expect(existsSync(verrou(defaut(d)))).toBe(true);

    await fermerEtAttendre(programme);
    expect(copies(defaut(d))).toHaveLength(1);
    expect(existsSync(verrou(defaut(d)))).toBe(false);
  });

  it('makes no copy on close with the setting "jamais", and still lets the lock go', async () => {
    const programme = await programmes.lancer();
    const d = programme.dossiers;
    await attendreTitre(programme, "Bienvenue dans Velmor");
    await cliquer(programme, "Créer le velmor");
    await attendreApplication(programme);
    await requete(
      programme,
      defaut(d),
      "INSERT OR REPLACE INTO reglage (cle, valeur) VALUES (?, ?)",
      ["sauvegarde.frequence", "jamais"],
      "execute",
    );
    await fermerEtAttendre(programme);
    expect(copies(defaut(d))).toEqual([]);
    expect(existsSync(verrou(defaut(d)))).toBe(false);
  });

  it("shows the missing-file screen for a pointer to a file that is gone", async () => {
    let attendu = "";
    const programme = await programmes.lancer((d) => {
      mkdirSync(d.application, { recursive: true });
      attendu = join(d.home, "Cle USB", "velmor.db");
      writeFileSync(pointeur(d), attendu);
    });
    await attendreTitre(programme, "velmor.db introuvable");
    expect(await programme.session.executer("return document.querySelector('p.note span.num').textContent")).toBe(
      attendu,
    );
    // The window may go before the driver's reply: the exit status tells.
    await cliquer(programme, "Quitter").catch(() => undefined);
    expect(await programme.attendreFin()).toBe(0);
  });

  it("waits on the locked screen while another instance beats, then opens by itself", async () => {
    const programme = await programmes.lancer(verrouilleAilleurs);
    const d = programme.dossiers;
    await attendreTitre(programme, "velmor.db est déjà ouvert ailleurs");
    expect(await programme.session.executer("return document.querySelector('p.note').textContent")).toContain(
      "(active depuis moins d\u2019une minute)",
    );
    // The other instance closes in order; the next re-check opens the file.
    rmSync(verrou(defaut(d)));
    expect(await attendreApplication(programme, 30000)).toBe(defaut(d));
    expect(JSON.parse(readFileSync(verrou(defaut(d)), "utf8")).jeton).not.toBe(jetonEtranger);
  });

  it("refuses a chosen file that is not a database, writes nothing, and shows the missing-file screen again at the next start", async () => {
    const programme = await programmes.lancer((d) => {
      mkdirSync(d.application, { recursive: true });
      writeFileSync(pointeur(d), join(d.home, "Cle USB", "velmor.db"));
      writeFileSync(join(d.home, "notes.db"), texteNotes);
    });
    const d = programme.dossiers;
    const notes = join(d.home, "notes.db");
    await attendreTitre(programme, "velmor.db introuvable");
    programme.repondreDialogues(notes);
    await cliquer(programme, "Localiser velmor.db\u2026");
    expect(await attendreRefus(programme)).toContain(`${notes} \u2014 ${texteNonBase}`);
    expect(await titre(programme)).toBe("velmor.db introuvable");
    expect(readFileSync(pointeur(d), "utf8")).toBe(join(d.home, "Cle USB", "velmor.db"));
    expect(readFileSync(notes, "utf8")).toBe(texteNotes);
    expect(existsSync(verrou(notes))).toBe(false);

    await cliquer(programme, "Quitter").catch(() => undefined);
    expect(await programme.attendreFin()).toBe(0);
    await programme.relancer();
    await attendreTitre(programme, "velmor.db introuvable");
    expect(await programme.session.executer("return document.querySelector('p.note span.num').textContent")).toBe(
      join(d.home, "Cle USB", "velmor.db"),
    );
  });

  it("refuses a colleague's file with a trigger of its own through the missing-file screen, and changes no file", async () => {
    const programme = await programmes.lancer((d) => {
      mkdirSync(d.application, { recursive: true });
      writeFileSync(pointeur(d), join(d.home, "Cle USB", "velmor.db"));
      baseVelmor(defaut(d), ["INSERT INTO etudiant (id, classe_id, numero, nom) VALUES (1, 1, '01', 'Aubert')"]);
      baseVelmor(join(d.home, "collegue.db"), [
        "INSERT INTO etudiant (id, classe_id, numero, nom) VALUES (1, 1, '01', 'Martin')",
        "CREATE TRIGGER efface_appel AFTER INSERT ON note BEGIN DELETE FROM presence; UPDATE etudiant SET nom = 'X'; END",
      ]);
    });
    const d = programme.dossiers;
    const collegue = join(d.home, "collegue.db");
    const avant = { collegue: readFileSync(collegue), teacher: readFileSync(defaut(d)) };
    await attendreTitre(programme, "velmor.db introuvable");
    programme.repondreDialogues(collegue);
    await cliquer(programme, "Localiser velmor.db\u2026");
    expect(await attendreRefus(programme)).toContain(
      `${collegue} \u2014 Ce fichier n'est pas une base Velmor : il contient des éléments que Velmor n'a pas créés (déclencheur « efface_appel »).`,
    );
    expect(await titre(programme)).toBe("velmor.db introuvable");
    expect(readFileSync(pointeur(d), "utf8")).toBe(join(d.home, "Cle USB", "velmor.db"));
    expect(readFileSync(collegue)).toEqual(avant.collegue);
    expect(readFileSync(defaut(d))).toEqual(avant.teacher);
    expect(existsSync(verrou(collegue))).toBe(false);
    expect(existsSync(`${collegue}-wal`)).toBe(false);

    await cliquer(programme, "Quitter").catch(() => undefined);
    expect(await programme.attendreFin()).toBe(0);
  });

  it("ends on the fatal page for a file that is not a database, with its ways out at every start", async () => {
    const programme = await programmes.lancer((d) => {
      pointeurVersNotes(d);
      writeFileSync(join(d.home, "vide.db"), "");
    });
    const d = programme.dossiers;
    await attendreTitre(programme, "Impossible d'ouvrir velmor.db");
    expect(await programme.session.executer<string>("return document.querySelector('p.note').textContent")).toContain(
      texteNonBase,
    );
    expect(await boutons(programme)).toEqual(boutonsFatale);

    // A new base, through the welcome screen.
    await cliquer(programme, "Créer une nouvelle base\u2026");
    await attendreTitre(programme, "Bienvenue dans Velmor");
    await cliquer(programme, "Créer le velmor");
    expect(await attendreApplication(programme)).toBe(defaut(d));
    expect(readFileSync(pointeur(d), "utf8")).toBe(defaut(d));
    await fermerEtAttendre(programme);

    // However the pointer came to name a bad file, the next start offers
    // the way out again; a wrong file is refused there too.
    writeFileSync(pointeur(d), join(d.home, "notes.db"));
    await programme.relancer();
    await attendreTitre(programme, "Impossible d'ouvrir velmor.db");
    expect(await boutons(programme)).toEqual(boutonsFatale);
    programme.repondreDialogues(join(d.home, "vide.db"), defaut(d));
    await cliquer(programme, "Ouvrir un autre fichier\u2026");
    expect(await attendreRefus(programme)).toContain("Ce fichier est vide : ce n'est pas une base de données Velmor.");
    expect(readFileSync(pointeur(d), "utf8")).toBe(join(d.home, "notes.db"));
    await cliquer(programme, "Ouvrir un autre fichier\u2026");
    expect(await attendreApplication(programme)).toBe(defaut(d));
    expect(readFileSync(pointeur(d), "utf8")).toBe(defaut(d));
    expect(readFileSync(join(d.home, "notes.db"), "utf8")).toBe(texteNotes);
  });

  // Each screen as the teacher meets it: its preparation and its title.
  const ecrans: [string, (d: DossiersProgramme) => void, string][] = [
    ["welcome", () => undefined, "Bienvenue dans Velmor"],
    [
      "missing-file",
      (d) => {
        mkdirSync(d.application, { recursive: true });
        writeFileSync(pointeur(d), join(d.home, "Cle USB", "velmor.db"));
      },
      "velmor.db introuvable",
    ],
    ["locked", verrouilleAilleurs, "velmor.db est déjà ouvert ailleurs"],
    ["fatal", pointeurVersNotes, "Impossible d'ouvrir velmor.db"],
  ];

  it.each(ecrans)("shows the %s screen without scrolling at both sizes", async (_ecran, preparer, texte) => {
    const programme = await programmes.lancer(preparer);
    await attendreTitre(programme, texte);
    for (const [largeur, hauteur] of [
      [1320, 860],
      [900, 620],
    ] as const) {
      await taille(programme, largeur, hauteur);
      expect(await mesureDefilement(programme), `${largeur}x${hauteur}`).toEqual({ defilement: 0, depassement: 0 });
    }
  });
});
