import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { Programme, attendre, utiliserProgrammes } from "./programme";
import type { DossiersProgramme } from "./programme";

const programmes = utiliserProgrammes();

const pointeur = (d: DossiersProgramme) => join(d.application, "emplacement-velmor.txt");
const defaut = (d: DossiersProgramme) => join(d.application, "velmor.db");
const verrou = (chemin: string) => `${chemin}.verrou`;

const titre = (p: Programme) => p.session.executer<string | null>("return document.querySelector('h1')?.textContent ?? null");
const attendreTitre = (p: Programme, texte: string, delaiMs?: number) =>
  attendre(async () => (await titre(p)) === texte, `the title "${texte}"`, delaiMs);
const attendreApplication = (p: Programme, delaiMs?: number) =>
  attendre(
    () => p.session.executer<string | null>("return document.querySelector('header.barre span.fin.num')?.title ?? null"),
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

async function requete(p: Programme, chemin: string, sql: string, values: unknown[] = [], commande = "select") {
  const r = await p.appeler(`plugin:sql|${commande}`, { db: `sqlite:${chemin}`, query: sql, values });
  if ("err" in r) throw new Error(String(r.err));
  return r.ok;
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

  it("makes no copy on close with the setting \"jamais\", and still lets the lock go", async () => {
    const programme = await programmes.lancer();
    const d = programme.dossiers;
    await attendreTitre(programme, "Bienvenue dans Velmor");
    await cliquer(programme, "Créer le velmor");
    await attendreApplication(programme);
    await requete(programme, defaut(d), "INSERT OR REPLACE INTO reglage (cle, valeur) VALUES (?, ?)", ["sauvegarde.frequence", "jamais"], "execute");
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
    expect(await programme.session.executer("return document.querySelector('p.note span.num').textContent")).toBe(attendu);
    // The window may go before the driver's reply: the exit status tells.
    await cliquer(programme, "Quitter").catch(() => undefined);
    expect(await programme.attendreFin()).toBe(0);
  });

  it("waits on the locked screen while another instance beats, then opens by itself", async () => {
    const programme = await programmes.lancer((d) => {
      mkdirSync(d.application, { recursive: true });
      writeFileSync(defaut(d), "");
      const maintenant = new Date().toISOString();
      writeFileSync(
        verrou(defaut(d)),
        JSON.stringify({ ouvertA: maintenant, battement: maintenant, jeton: "3e4f5a6b-7c8d-4e9f-8a1b-2c3d4e5f6a7b" }),
      );
    });
    const d = programme.dossiers;
    await attendreTitre(programme, "velmor.db est déjà ouvert ailleurs");
    expect(await programme.session.executer("return document.querySelector('p.note').textContent")).toContain(
      "(active depuis moins d\u2019une minute)",
    );
    // The other instance closes in order; the next re-check opens the file.
    rmSync(verrou(defaut(d)));
    expect(await attendreApplication(programme, 30000)).toBe(defaut(d));
    expect(JSON.parse(readFileSync(verrou(defaut(d)), "utf8")).jeton).not.toBe("3e4f5a6b-7c8d-4e9f-8a1b-2c3d4e5f6a7b");
  });

  it("ends on the fatal page for a file that is not a database", async () => {
    const programme = await programmes.lancer((d) => {
      mkdirSync(d.application, { recursive: true });
      const notes = join(d.home, "notes.db");
      writeFileSync(notes, "Ceci est un texte, pas une base : il dépasse les cent octets d'un en-tête SQLite, largement.");
      writeFileSync(pointeur(d), notes);
    });
    await attendreTitre(programme, "Impossible d'ouvrir velmor.db");
    const message = await programme.session.executer<string>("return document.querySelector('p.note').textContent");
    expect(message.length).toBeGreaterThan(0);
    expect(readFileSync(pointeur(programme.dossiers), "utf8")).toBe(join(programme.dossiers.home, "notes.db"));
  });
});
