// The data file on a USB stick that goes away under the open program, run as
// a plain user: pulled out (its device answers ENOTCONN) or lazily unmounted
// (the open file keeps working, the path leads into the bare mount point on
// the computer's own disk). The teacher edits a class's student list.
import { execFileSync } from "node:child_process";
import { chownSync, existsSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { phrasesEchec } from "@velmor/core/expliquerEchec";
import { phrasesChangement } from "@velmor/core/fichierChange";
import {
  texteCopieFaite,
  texteCopieRatee,
  texteCopieRateeSupportPerdu,
} from "../../interface/fondation/textesFichierDonnees";
import { brancherPourCeTest, placerSurLaCle, pointsDeMontage } from "./cleUsb";
import type { CleUsb } from "./cleUsb";
import {
  ajouterAuClavier,
  avisFichier,
  creerLeFichier,
  executer,
  fermerApresLAvis,
  ouvrirLaClasse,
  taille,
  titre,
} from "./donneesDeTest";
import { attendre, utiliserProgrammes } from "./programme";
import type { Programme } from "./programme";

const programmes = utiliserProgrammes();
// "nobody"
const personne = 65534;
const dossiersCles: string[] = [];
const champNom = 'input[aria-label="Nom du nouvel étudiant"]';
const champPrenom = 'input[aria-label="Prénom du nouvel étudiant"]';
const classe = "L2 Info A";
const inscrits = ["Abena", "Bello", "Chu"];

afterAll(() => {
  // Every test's stick is gone, failed tests' too.
  expect(pointsDeMontage().filter((m) => dossiersCles.some((d) => m.startsWith(d)))).toEqual([]);
});

const accueil = (p: Programme) =>
  attendre(() => p.session.executer<boolean>("return !!document.querySelector('header.barre')"), "the home screen");

interface SurLaCle {
  p: Programme;
  cle: CleUsb;
  fichier: string;
}

// A class of three students written by a first run, its file moved onto a
// fresh stick that the next start opens; that start is left on its home
// screen.
async function ouvrirSurLaCle(): Promise<SurLaCle> {
  const cle = await brancherPourCeTest(personne, dossiersCles);

  const p = await programmes.lancer(undefined, { utilisateur: personne });
  const db = await creerLeFichier(p);
  await executer(p, db, "INSERT INTO etablissement (id, nom) VALUES (?, ?)", [1, "ESTN"]);
  await executer(p, db, "INSERT INTO classe (id, etablissement_id, libelle) VALUES (?, ?, ?)", [1, 1, classe]);
  for (const [i, nom] of inscrits.entries()) {
    await executer(p, db, "INSERT INTO etudiant (id, classe_id, numero, nom, prenom) VALUES (?, ?, ?, ?, ?)", [
      i + 1,
      1,
      `0${i + 1}`,
      nom,
      "Ada",
    ]);
  }
  await p.demanderFermeture();
  expect(await p.attendreFin()).toBe(0);

  const fichier = placerSurLaCle(p.dossiers, cle, personne);
  await p.relancer();
  await accueil(p);
  return { p, cle, fichier };
}

const lignesDeLaListe = (p: Programme) =>
  p.session.executer<string[]>(
    "return [...document.querySelectorAll('table.colonnes tbody tr')].map((r) => r.textContent)",
  );

async function ouvrirLaListe(p: Programme, attendus: string[]): Promise<void> {
  await ouvrirLaClasse(p, classe);
  await attendre(
    async () => {
      const lignes = await lignesDeLaListe(p);
      return lignes.length === attendus.length + 1 && attendus.every((n, i) => lignes[i]!.includes(n));
    },
    `the students ${attendus.join(", ")}`,
  );
}

// The failure told with the entry row's fields, or null.
const echecDeLaSaisie = (p: Programme) =>
  p.session.executer<string | null>(
    `const id = document.querySelector(arguments[0]).getAttribute("aria-describedby");
     return id ? document.getElementById(id)?.textContent ?? null : null;`,
    champNom,
  );

// The frame's notice once its copy step has ended.
const avisFini = (p: Programme) =>
  attendre(async () => {
    const t = await avisFichier(p);
    return t !== null && [texteCopieFaite, texteCopieRatee, texteCopieRateeSupportPerdu].some((e) => t.includes(e))
      ? t
      : null;
  }, "the notice about the data file with its rescue copy's outcome");

// The whole element is in the window and nothing lies over its centre.
const enVueDegagee = (p: Programme, css: string) =>
  p.session.executer<boolean>(
    `const e = [...document.querySelectorAll(arguments[0])].at(-1);
     const r = e.getBoundingClientRect();
     if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) return false;
     const x = r.left + r.width / 2, y = r.top + r.height / 2;
     const dessus = document.elementFromPoint(x, y);
     return dessus === e || e.contains(dessus);`,
    css,
  );

const contenuDe = (dossier: string) => (existsSync(dossier) ? readdirSync(dossier) : null);

function lireAvecSqlite(fichier: string, requete: string): string {
  return execFileSync("sqlite3", ["-readonly", fichier, requete], { encoding: "utf8" }).trim();
}

describe("a data file on a USB stick that goes away under the open program", () => {
  it("refuses the edit in French once the stick is pulled out, keeps the list shown and opens on the missing-file screen next time", async () => {
    const { p, cle, fichier } = await ouvrirSurLaCle();
    await ouvrirLaListe(p, inscrits);

    await cle.debrancher();
    await ajouterAuClavier(p, "Diallo", "Dia");
    const echec = await attendre(() => echecDeLaSaisie(p), "the failure beside the entry row");
    // The read before the write already fails on the dead device.
    expect(echec.startsWith(`Échec de l'opération : ${phrasesEchec["support-perdu"]}`)).toBe(true);
    // Nor can SQLite read the pages for the rescue copy: the notice says so.
    const avis = await avisFini(p);
    expect(avis.startsWith(phrasesChangement.unreachable)).toBe(true);
    expect(avis).toContain(`${texteCopieRateeSupportPerdu} ${phrasesEchec["support-perdu"]}`);
    expect(contenuDe(p.dossiers.application)?.filter((n) => n.startsWith("secours-velmor-"))).toEqual([]);
    const lignes = await lignesDeLaListe(p);
    expect(lignes).toHaveLength(inscrits.length + 1);
    expect(inscrits.every((n, i) => lignes[i]!.includes(n))).toBe(true);
    expect(await p.session.executer<string>("return document.body.textContent")).not.toContain(
      "Aucun étudiant dans cette classe",
    );

    expect((await fermerApresLAvis(p)).statut).toBe(0);
    // The dead mount taken away, its folder is the computer's own again.
    await cle.demonterParesseusement();
    expect(contenuDe(cle.racine)).toEqual([]);
    expect(existsSync(fichier)).toBe(false);
    await p.relancer();
    await attendre(async () => (await titre(p)) === "velmor.db introuvable", "the missing-file screen");
  });

  it("refuses the edit after a lazy unmount, keeps the students typed before in the rescue copy and writes nothing into the bare mount point", async () => {
    const { p, cle, fichier } = await ouvrirSurLaCle();
    await ouvrirLaListe(p, inscrits);
    await ajouterAuClavier(p, "Diallo", "Dia");
    await ouvrirLaListe(p, [...inscrits, "Diallo"]);

    await cle.demonterParesseusement();
    // A folder of the teacher's own, as a mount point in their home would
    // be: whatever the program wrote there would stay.
    chownSync(cle.racine, personne, personne);
    // The smallest window: the failure and the notice must both be read.
    await taille(p, 900, 620);
    await ajouterAuClavier(p, "Eto", "Eva");
    const echec = await attendre(() => echecDeLaSaisie(p), "the failure beside the entry row");
    expect(echec.startsWith(`Échec de l'opération : ${phrasesEchec.deplace}`)).toBe(true);
    const avis = await avisFini(p);
    expect(avis.startsWith(phrasesChangement.unreachable)).toBe(true);
    const copies = contenuDe(p.dossiers.application)!.filter((n) => /^secours-velmor-.*\.db$/.test(n));
    expect(copies).toHaveLength(1);
    const copie = join(p.dossiers.application, copies[0]!);
    expect(avis).toContain(`${texteCopieFaite}${copie}.`);
    const lignes = await lignesDeLaListe(p);
    expect(lignes).toHaveLength(inscrits.length + 2);
    expect(await p.session.executer<string>("return document.body.textContent")).not.toContain(
      "Aucun étudiant dans cette classe",
    );
    // The failure is in view, and the frame's notice, which stays at the
    // top, covers neither it nor the field typed in.
    expect(await enVueDegagee(p, champPrenom)).toBe(true);
    expect(await enVueDegagee(p, "tfoot .avis.attn")).toBe(true);

    expect((await fermerApresLAvis(p)).statut).toBe(0);
    expect(contenuDe(cle.racine)).toEqual([]);
    expect(existsSync(fichier)).toBe(false);
    expect(lireAvecSqlite(copie, "SELECT group_concat(nom, ',') FROM (SELECT nom FROM etudiant ORDER BY id)")).toBe(
      [...inscrits, "Diallo"].join(","),
    );
  });
});
