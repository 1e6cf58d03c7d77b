// @vitest-environment jsdom
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { configure, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import { SqlConnection, identiteInstance } from "../hote/hote";
import type { IdentiteInstance } from "../hote/commandes";
import { ouvrirBase } from "../donnees/BaseDonnees";
import { decouperScript, migration0001 } from "../donnees/migrations";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { dossierNeuf } from "../test/stockage/donneesDeTest";
import { processusTermine } from "../test/stockage/processusTermine";
import { fichierEmplacement } from "./emplacement";
import { texteBaseEtrangere, texteFichierVide } from "./fichierVelmor";
import { basesEtrangeres, fichiersNonVelmor } from "../test/stockage/fichiersEtrangers";
import { jetonInstance } from "./jetonInstance";
import { remplacerMinuterie } from "./minuterie";
import { MinuterieDeTest } from "../test/stockage/MinuterieDeTest";
import { remplacerRechargement } from "./rechargerPage";
import { cheminVerrou } from "./verrou";

const pilote = utiliserPilote();
// An opening runs many host calls: room for a loaded machine.
configure({ asyncUtilTimeout: 15000 });
const pointeur = join(pilote.dossierApplication, fichierEmplacement);
const defaut = join(pilote.dossierApplication, "velmor.db");
const etranger = "5d2f8a41-3c6b-4e9d-8f1a-7b2c3d4e5f60";
const instant = Date.UTC(2025, 9, 6, 8, 30, 0, 0);
const iso = (ms: number) => new Date(ms).toISOString();

// The page module finds its root element when it loads.
document.body.innerHTML = '<div id="racine"></div>';
type Modules = {
  demarrer: typeof import("./demarrer");
  racine: typeof import("./racine");
};
let m: Modules;
let minuterie: MinuterieDeTest;

beforeAll(async () => {
  m = {
    demarrer: await import("./demarrer"),
    racine: await import("./racine"),
  };
});

beforeEach(() => {
  reinitialiserEtatApplication();
  remplacerHorloge(() => new Date(instant));
  minuterie = new MinuterieDeTest();
  remplacerMinuterie(minuterie);
  remplacerRechargement(() => void lancer());
  rmSync(pilote.dossierApplication, { recursive: true, force: true });
});

afterEach(() => {
  m.racine.afficher(null);
  remplacerHorloge(null);
  remplacerMinuterie(null);
  remplacerRechargement(null);
});

afterAll(() => {
  m.racine.racineRendu.unmount();
});

// As the page's entry does it: the start shows its own failures.
function lancer(): Promise<void> {
  return m.demarrer.demarrer(null);
}

function pointerVers(chemin: string): void {
  mkdirSync(pilote.dossierApplication, { recursive: true });
  writeFileSync(pointeur, chemin);
}

function verrouEtranger(
  chemin: string,
  ouvertA: string = iso(instant - 3600000),
  jeton = etranger,
  signature: Partial<IdentiteInstance> = {},
): void {
  writeFileSync(cheminVerrou(chemin), JSON.stringify({ ouvertA, battement: iso(instant - 1000), jeton, ...signature }));
}

async function fichierExistant(nom = "velmor.db"): Promise<string> {
  const chemin = join(dossierNeuf(pilote), nom);
  const base = await ouvrirBase(chemin);
  await base.execute("INSERT INTO etablissement (nom, type, ville) VALUES ('Lycée Condorcet', 'Lycée', 'Paris')");
  await base.fermer();
  return chemin;
}

// Files a teacher might pick that are not Velmor data files, and the start of
// what the screen says about each.
const pasVelmor: [string, (chemin: string) => Promise<void>, string][] = fichiersNonVelmor.map((f) => [
  f.cas,
  f.ecrire,
  f.debut,
]);

async function baseSql(chemin: string, instructions: string[]): Promise<void> {
  const connexion = await SqlConnection.load(`sqlite:${chemin}`);
  for (const instruction of instructions) await connexion.execute(instruction);
  await connexion.close();
}

// A file of the table in a fresh folder, with its bytes as they were.
async function fichierEtranger(ecrire: (chemin: string) => Promise<void>): Promise<{ chemin: string; octets: Buffer }> {
  const chemin = join(dossierNeuf(pilote), "velmor.db");
  await ecrire(chemin);
  return { chemin, octets: readFileSync(chemin) };
}

const alerte = () => screen.findByRole("alert");
const boutonsAffiches = () => [...document.querySelectorAll("button")].map((b) => b.textContent);

const titre = () => document.querySelector("h1")?.textContent;
const attendreTitre = (texte: string) => waitFor(() => expect(titre()).toBe(texte));
// The open application's header names the file, its path as the tooltip.
const attendreApplication = (chemin: string) =>
  waitFor(() => expect(document.querySelector(`header.barre div.fin.num[title="${chemin}"]`)).not.toBeNull());

// Through the pool the page already holds: closing it would close the page's.
async function lire<T>(chemin: string, requete: string): Promise<T | undefined> {
  const [ligne] = await (await SqlConnection.load(`sqlite:${chemin}`)).select<T>(requete);
  return ligne;
}

// From the welcome screen, "Créer le velmor" at `chemin`.
async function creerDepuisBienvenue(chemin: string, saisie = chemin): Promise<void> {
  await lancer();
  await attendreTitre("Bienvenue dans Velmor");
  const champ = screen.getByLabelText("Emplacement");
  await userEvent.clear(champ);
  await userEvent.type(champ, saisie);
  await userEvent.click(screen.getByRole("button", { name: "Créer le velmor" }));
}

// A data file named by the pointer and held by another instance, its
// locked screen shown.
async function afficherVerrouille(ouvertA?: string): Promise<string> {
  const chemin = await fichierExistant();
  pointerVers(chemin);
  verrouEtranger(chemin, ouvertA);
  await lancer();
  await attendreTitre("velmor.db est déjà ouvert ailleurs");
  return chemin;
}

describe("the first run", () => {
  it.each([
    ["without a pointer file", null],
    ["with a pointer naming the default place", defaut],
  ])("shows the welcome screen %s", async (_cas, pointe) => {
    if (pointe) pointerVers(pointe);
    await lancer();
    await attendreTitre("Bienvenue dans Velmor");
    expect((screen.getByLabelText("Emplacement") as HTMLInputElement).value).toBe(defaut);
  });

  it("creates the file where it is typed, folders included, and opens it", async () => {
    const chemin = join(pilote.dossier, "Mes cours", "2025", "velmor.db");
    await creerDepuisBienvenue(chemin, `  ${chemin} `);
    await attendreApplication(chemin);
    expect(readFileSync(pointeur, "utf8")).toBe(chemin);
    expect(await lire(chemin, "PRAGMA user_version")).toEqual({ user_version: 2 });
    expect(await lire(chemin, "PRAGMA journal_mode")).toEqual({ journal_mode: "wal" });
    expect(JSON.parse(readFileSync(cheminVerrou(chemin), "utf8")).jeton).toBe(jetonInstance());
  });

  it("opens once on a double click", async () => {
    await lancer();
    await attendreTitre("Bienvenue dans Velmor");
    const chemin = join(dossierNeuf(pilote), "velmor.db");
    const champ = screen.getByLabelText("Emplacement");
    await userEvent.clear(champ);
    await userEvent.type(champ, chemin);
    await userEvent.dblClick(screen.getByRole("button", { name: "Créer le velmor" }));
    await attendreApplication(chemin);
    expect(minuterie.actives()).toEqual([20000]);
  });

  it("opens an existing file named there with its content", async () => {
    const chemin = await fichierExistant();
    await creerDepuisBienvenue(chemin);
    await attendreApplication(chemin);
    expect(await lire(chemin, "SELECT nom FROM etablissement")).toEqual({ nom: "Lycée Condorcet" });
  });

  it("shows the locked screen for an existing file named there that another instance holds", async () => {
    const chemin = await fichierExistant();
    verrouEtranger(chemin);
    await creerDepuisBienvenue(chemin);
    await attendreTitre("velmor.db est déjà ouvert ailleurs");
  });

  it("browses with the save dialog for velmor.db", async () => {
    await lancer();
    await attendreTitre("Bienvenue dans Velmor");
    await pilote.demandesDialogues();
    await pilote.repondreDialogues("/home/prof/Drive/velmor.db");
    await userEvent.click(screen.getByRole("button", { name: "Parcourir\u2026" }));
    await waitFor(() =>
      expect((screen.getByLabelText("Emplacement") as HTMLInputElement).value).toBe("/home/prof/Drive/velmor.db"),
    );
    expect(await pilote.demandesDialogues()).toEqual([
      { filters: [{ name: "Base Velmor", extensions: ["db"] }], folder: null, name: "velmor.db", kind: "save" },
    ]);
  });

  it("opens an existing file chosen in the open dialog, through a reload", async () => {
    const chemin = await fichierExistant();
    await lancer();
    await attendreTitre("Bienvenue dans Velmor");
    await pilote.demandesDialogues();
    await pilote.repondreDialogues(chemin);
    await userEvent.click(screen.getByRole("button", { name: "Ouvrir un fichier existant" }));
    await attendreApplication(chemin);
    expect(readFileSync(pointeur, "utf8")).toBe(chemin);
    expect((await pilote.demandesDialogues())[0]).toMatchObject({
      kind: "open",
      filters: [{ name: "Base Velmor", extensions: ["db"] }],
    });
  });
});

describe("a missing file", () => {
  it("shows its screen even when a file exists at the default place", async () => {
    mkdirSync(pilote.dossierApplication, { recursive: true });
    writeFileSync(defaut, "");
    const chemin = join(pilote.dossier, "disque-absent", "velmor.db");
    pointerVers(chemin);
    await lancer();
    await attendreTitre("velmor.db introuvable");
    expect(document.querySelector("p.note span.num")?.textContent).toBe(chemin);
  });

  it("creates a new empty file at the expected place on request", async () => {
    const chemin = join(dossierNeuf(pilote), "démonté", "velmor.db");
    pointerVers(chemin);
    await lancer();
    await attendreTitre("velmor.db introuvable");
    await userEvent.click(screen.getByRole("button", { name: "Créer une nouvelle base vide à cet emplacement" }));
    await attendreApplication(chemin);
    expect(existsSync(chemin)).toBe(true);
  });

  it("stays as it is when locating is cancelled", async () => {
    const chemin = join(pilote.dossier, "ailleurs", "velmor.db");
    pointerVers(chemin);
    await lancer();
    await attendreTitre("velmor.db introuvable");
    await pilote.demandesDialogues();
    await pilote.repondreDialogues(null);
    await userEvent.click(screen.getByRole("button", { name: "Localiser velmor.db\u2026" }));
    await waitFor(async () => expect((await pilote.demandesDialogues()).length).toBe(1));
    expect(titre()).toBe("velmor.db introuvable");
    expect(readFileSync(pointeur, "utf8")).toBe(chemin);
  });
});

describe("a chosen file that is not a Velmor data file", () => {
  it.each(pasVelmor)(
    "is refused on the missing-file screen: %s; nothing is written, the next start is the same",
    async (_cas, ecrire, debut) => {
      const attendu = join(pilote.dossier, "disque-absent", "velmor.db");
      pointerVers(attendu);
      const choisi = await fichierEtranger(ecrire);
      await lancer();
      await attendreTitre("velmor.db introuvable");
      await pilote.repondreDialogues(choisi.chemin);
      await userEvent.click(screen.getByRole("button", { name: "Localiser velmor.db\u2026" }));
      const avis = await alerte();
      expect(avis.querySelector("span.num")?.textContent).toBe(choisi.chemin);
      expect(avis.textContent).toContain(`${choisi.chemin} \u2014 ${debut}`);
      expect(titre()).toBe("velmor.db introuvable");
      expect(readFileSync(pointeur, "utf8")).toBe(attendu);
      expect(readFileSync(choisi.chemin)).toEqual(choisi.octets);
      expect(existsSync(cheminVerrou(choisi.chemin))).toBe(false);

      m.racine.afficher(null);
      await lancer();
      await attendreTitre("velmor.db introuvable");
      expect(document.querySelector("p.note span.num")?.textContent).toBe(attendu);
    },
  );

  it("is refused on the welcome screen, which writes no pointer", async () => {
    const choisi = await fichierEtranger(pasVelmor[0]![1]);
    await lancer();
    await attendreTitre("Bienvenue dans Velmor");
    await pilote.repondreDialogues(choisi.chemin);
    await userEvent.click(screen.getByRole("button", { name: "Ouvrir un fichier existant" }));
    expect((await alerte()).textContent).toContain(pasVelmor[0]![2]);
    expect(titre()).toBe("Bienvenue dans Velmor");
    expect(existsSync(pointeur)).toBe(false);
  });

  it("takes the next file chosen once one was refused", async () => {
    const refuse = await fichierEtranger(pasVelmor[1]![1]);
    const bon = await fichierExistant();
    pointerVers(join(pilote.dossier, "disque-absent", "velmor.db"));
    await lancer();
    await attendreTitre("velmor.db introuvable");
    await pilote.repondreDialogues(refuse.chemin, bon);
    await userEvent.click(screen.getByRole("button", { name: "Localiser velmor.db\u2026" }));
    await alerte();
    await userEvent.click(screen.getByRole("button", { name: "Localiser velmor.db\u2026" }));
    await attendreApplication(bon);
    expect(readFileSync(pointeur, "utf8")).toBe(bon);
  });

  it("is told from a file of an older version, whose later tables are still to come", async () => {
    const ancien = await fichierEtranger((chemin) =>
      baseSql(chemin, [...decouperScript(migration0001), "PRAGMA user_version = 1"]),
    );
    pointerVers(join(pilote.dossier, "disque-absent", "velmor.db"));
    await lancer();
    await attendreTitre("velmor.db introuvable");
    await pilote.repondreDialogues(ancien.chemin);
    await userEvent.click(screen.getByRole("button", { name: "Localiser velmor.db\u2026" }));
    await attendreApplication(ancien.chemin);
    expect(await lire(ancien.chemin, "PRAGMA user_version")).toEqual({ user_version: 2 });
  });

  it("is not taken as the place of a new file, and the pointer stays unwritten", async () => {
    const pris = await fichierEtranger(pasVelmor[2]![1]);
    await creerDepuisBienvenue(pris.chemin);
    await waitFor(() =>
      expect(document.querySelector("p.aide.err")?.textContent).toBe(
        `${m.demarrer.texteEmplacementPris} ${texteBaseEtrangere}`,
      ),
    );
    expect(existsSync(pointeur)).toBe(false);
    expect(readFileSync(pris.chemin)).toEqual(pris.octets);
  });
});

describe("a file locked by another instance", () => {
  it("shows since when, then opens by itself once the lock is gone", async () => {
    const chemin = await afficherVerrouille();
    expect(document.querySelector("p.note")?.textContent).toContain("(active depuis environ 1 heure)");
    expect(minuterie.actives()).toEqual([10000]);
    rmSync(cheminVerrou(chemin));
    minuterie.tic(10000);
    await attendreApplication(chemin);
    expect(minuterie.actives()).toEqual([20000]);
  });

  it("words the age from the heartbeat when the opening time is not a time", async () => {
    await afficherVerrouille("n'importe quand");
    expect(document.querySelector("p.note")?.textContent).toContain("(active depuis moins d\u2019une minute)");
  });

  it("shows the missing-file screen when the file went away with its lock", async () => {
    const chemin = await afficherVerrouille();
    rmSync(chemin);
    rmSync(cheminVerrou(chemin));
    minuterie.tic(10000);
    await attendreTitre("velmor.db introuvable");
    expect(existsSync(chemin)).toBe(false);
  });

  it("opens when forced, taking the lock over", async () => {
    const chemin = await afficherVerrouille();
    await userEvent.click(screen.getByRole("button", { name: "Ignorer le verrou et ouvrir quand même" }));
    await attendreApplication(chemin);
    expect(JSON.parse(readFileSync(cheminVerrou(chemin), "utf8")).jeton).toBe(jetonInstance());
    expect(minuterie.actives()).toEqual([20000]);
  });

  it("shows the locked screen again when yet another instance took the file before the forcing", async () => {
    const chemin = await afficherVerrouille();
    verrouEtranger(chemin, iso(instant - 120000), "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d");
    await userEvent.click(screen.getByRole("button", { name: "Ignorer le verrou et ouvrir quand même" }));
    await waitFor(() => expect(document.querySelector("p.note")?.textContent).toContain("(active depuis 2 minutes)"));
    expect(minuterie.actives()).toEqual([10000]);
  });
});

describe("a lock left by a run of this computer", () => {
  it("opens at once when that run has ended, however fresh its heartbeat", async () => {
    const ici = await identiteInstance();
    const chemin = await fichierExistant();
    pointerVers(chemin);
    verrouEtranger(chemin, iso(instant - 60000), etranger, { poste: ici.poste, processus: await processusTermine() });
    await lancer();
    await attendreApplication(chemin);
    expect(JSON.parse(readFileSync(cheminVerrou(chemin), "utf8"))).toMatchObject({
      jeton: jetonInstance(),
      processus: ici.processus,
    });
    // The heartbeat only: the locked screen's re-check never started.
    expect(minuterie.actives()).toEqual([20000]);
  });

  it("shows the locked screen while that run still goes on (a second program on the file)", async () => {
    const ici = await identiteInstance();
    const chemin = await fichierExistant();
    pointerVers(chemin);
    verrouEtranger(chemin, undefined, etranger, ici);
    await lancer();
    await attendreTitre("velmor.db est déjà ouvert ailleurs");
    expect(minuterie.actives()).toEqual([10000]);
  });

  // Computers cloned from one image share the machine id; their pids mean
  // nothing here.
  it.each([
    { cas: "this machine id but another boot", partie: 1, valeur: "9e0d7f31-5a8c-4b2e-b6d4-03c1e2f4a5b7" },
    { cas: "this machine id and boot id but another host name", partie: 2, valeur: "salle-b13" },
  ])("shows the locked screen for a fresh lock of $cas, whose pid ended here", async ({ partie, valeur }) => {
    const ici = await identiteInstance();
    const poste = ici.poste
      .split("/")
      .map((p, i) => (i === partie ? valeur : p))
      .join("/");
    const chemin = await fichierExistant();
    pointerVers(chemin);
    verrouEtranger(chemin, undefined, etranger, { poste, processus: await processusTermine() });
    const avant = readFileSync(cheminVerrou(chemin), "utf8");
    await lancer();
    await attendreTitre("velmor.db est déjà ouvert ailleurs");
    expect(minuterie.actives()).toEqual([10000]);
    expect(readFileSync(cheminVerrou(chemin), "utf8")).toBe(avant);
  });

  it("judges a lock of the older form, naming the machine id alone, by its heartbeat only", async () => {
    const machine = (await identiteInstance()).poste.split("/")[0]!;
    const chemin = await fichierExistant();
    pointerVers(chemin);
    verrouEtranger(chemin, undefined, etranger, { poste: machine, processus: await processusTermine() });
    await lancer();
    await attendreTitre("velmor.db est déjà ouvert ailleurs");
    expect(minuterie.actives()).toEqual([10000]);

    // Its heartbeat 90 s old: stale, the process named in it never asked.
    m.racine.afficher(null);
    remplacerMinuterie((minuterie = new MinuterieDeTest()));
    remplacerHorloge(() => new Date(instant + 89000));
    await lancer();
    await attendreApplication(chemin);
    expect(JSON.parse(readFileSync(cheminVerrou(chemin), "utf8")).jeton).toBe(jetonInstance());
  });
});

describe("opening and failing", () => {
  it("makes the daily copy at opening when the setting asks for it", async () => {
    const chemin = await fichierExistant();
    const base = await ouvrirBase(chemin);
    await base.execute("INSERT INTO reglage (cle, valeur) VALUES ('sauvegarde.frequence', 'quotidienne')");
    await base.fermer();
    pointerVers(chemin);
    await lancer();
    await attendreApplication(chemin);
    expect(existsSync(join(chemin, "..", "sauvegardes", "velmor-2025-10-06-083000.db"))).toBe(true);
  });

  it("shows the fatal page for a file that is not a database, and lets its lock go", async () => {
    const chemin = join(dossierNeuf(pilote), "notes.db");
    writeFileSync(
      chemin,
      "ce n'est pas une base, juste du texte qui dépasse cent octets pour que SQLite le lise en entier...",
    );
    pointerVers(chemin);
    await lancer();
    await attendreTitre("Impossible d'ouvrir velmor.db");
    expect(document.querySelector("p.note")?.textContent).not.toBe("");
    expect(readFileSync(pointeur, "utf8")).toBe(chemin);
    expect(existsSync(cheminVerrou(chemin))).toBe(false);
    expect(minuterie.actives()).toEqual([]);
  });

  it.each(basesEtrangeres.slice(2).map((f) => [f.cas, f] as const))(
    "refuses at start a data file named by the pointer that is %s, writing nothing to it, with its ways out",
    async (_cas, etranger) => {
      const choisi = await fichierEtranger(etranger.ecrire);
      pointerVers(choisi.chemin);
      await lancer();
      await attendreTitre("Impossible d'ouvrir velmor.db");
      expect(document.querySelector("p.note")?.textContent).toContain(etranger.debut);
      expect(boutonsAffiches()).toEqual(["Ouvrir un autre fichier\u2026", "Créer une nouvelle base\u2026", "Quitter"]);
      expect(readFileSync(choisi.chemin)).toEqual(choisi.octets);
      expect(existsSync(cheminVerrou(choisi.chemin))).toBe(false);
    },
  );

  it("offers another file from the fatal page, refusing a wrong one there too", async () => {
    const mauvais = await fichierEtranger(pasVelmor[0]![1]);
    const autre = await fichierEtranger(pasVelmor[1]![1]);
    const bon = await fichierExistant();
    pointerVers(mauvais.chemin);
    await lancer();
    await attendreTitre("Impossible d'ouvrir velmor.db");
    expect(boutonsAffiches()).toEqual(["Ouvrir un autre fichier\u2026", "Créer une nouvelle base\u2026", "Quitter"]);
    await pilote.repondreDialogues(autre.chemin, bon);
    await userEvent.click(screen.getByRole("button", { name: "Ouvrir un autre fichier\u2026" }));
    expect((await alerte()).textContent).toContain(texteFichierVide);
    expect(readFileSync(pointeur, "utf8")).toBe(mauvais.chemin);
    await userEvent.click(screen.getByRole("button", { name: "Ouvrir un autre fichier\u2026" }));
    await attendreApplication(bon);
    expect(readFileSync(pointeur, "utf8")).toBe(bon);
  });

  it("offers a new file from the fatal page, through the welcome screen", async () => {
    const mauvais = await fichierEtranger(pasVelmor[0]![1]);
    pointerVers(mauvais.chemin);
    await lancer();
    await attendreTitre("Impossible d'ouvrir velmor.db");
    await userEvent.click(screen.getByRole("button", { name: "Créer une nouvelle base\u2026" }));
    await attendreTitre("Bienvenue dans Velmor");
    expect((screen.getByLabelText("Emplacement") as HTMLInputElement).value).toBe(defaut);
    await userEvent.click(screen.getByRole("button", { name: "Créer le velmor" }));
    await attendreApplication(defaut);
    expect(readFileSync(pointeur, "utf8")).toBe(defaut);
    expect(readFileSync(mauvais.chemin)).toEqual(mauvais.octets);
  });

  it("shows the fatal page with the host's text when the pointer file cannot be read", async () => {
    mkdirSync(pointeur, { recursive: true });
    await lancer();
    await attendreTitre("Impossible d'ouvrir velmor.db");
    expect(document.querySelector("p.note")?.textContent).toMatch(/^failed to (open|read) file/);
    expect(boutonsAffiches()).toEqual(["Ouvrir un autre fichier\u2026", "Créer une nouvelle base\u2026", "Quitter"]);
  });
});
