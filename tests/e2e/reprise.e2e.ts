import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { titre } from "./donneesDeTest";
import { Touches } from "./webdriver";
import { Programme, attendre, utiliserProgrammes } from "./programme";
import type { DossiersProgramme } from "./programme";

const programmes = utiliserProgrammes();

const defaut = (d: DossiersProgramme) => join(d.application, "velmor.db");
const verrou = (d: DossiersProgramme) => `${defaut(d)}.verrou`;
const jetonDuVerrou = (d: DossiersProgramme) =>
  (JSON.parse(readFileSync(verrou(d), "utf8")) as { jeton: string }).jeton;

const attendreApplication = (p: Programme) =>
  attendre(
    () => p.session.executer<string | null>("return document.querySelector('header.barre div.fin.num')?.title ?? null"),
    "the open application",
  );

// An existing data file at the default place: the program opens it at once.
function fichierExistant(d: DossiersProgramme): void {
  mkdirSync(d.application, { recursive: true });
  writeFileSync(defaut(d), "");
}

// Kills the page's process, as a crash of software rendering does, and
// opens a new driver session once the driver has dropped the old one.
async function planter(p: Programme, noms = ["WebKitWebProcess"]): Promise<void> {
  const pids = await attendre(
    () => {
      const trouves = noms.map((nom) => p.processusWeb(nom));
      return trouves.every((t) => t.length > 0) ? trouves.flat() : null;
    },
    `the processes ${noms.join(", ")}`,
  );
  for (const pid of pids) process.kill(pid, "SIGKILL");
  await p.reprendreSession();
}

// The host's limit for a silent page, and room for the driver to notice.
const silenceMs = 40_000;
const ligneSilence = /^velmor: the page has not answered for \d+ s: its process is ended, the page reloaded$/m;
const sortieErreur = (p: Programme) => readFileSync(join(p.dossier, "stderr"), "utf8");

// Makes the page's main thread spin for good: the process lives, nothing in
// the page answers any more.
async function bloquer(p: Programme): Promise<void> {
  // The spin starts once the driver has had the script's answer: a page that
  // spins while its answer is on the way makes the driver fail the call.
  await p.session.executer("setTimeout(() => { for (;;) {} }, 500); return true");
  await p.reprendreSession(silenceMs + 60_000);
}

async function fermerEtAttendre(p: Programme): Promise<void> {
  await p.demanderFermeture();
  expect(await p.attendreFin()).toBe(0);
}

describe("a crash of the web process", () => {
  // With the network process, the page's session storage goes too: the
  // token then comes from the host alone.
  it.each([[["WebKitWebProcess"]], [["WebKitWebProcess", "WebKitNetworkProcess"]]])(
    "reloads the page after %j died, which opens its own locked file at once, and a close still lets the lock go",
    async (noms) => {
      const programme = await programmes.lancer(fichierExistant, { rattachable: true });
      const d = programme.dossiers;
      expect(await attendreApplication(programme)).toBe(defaut(d));
      const jeton = jetonDuVerrou(d);

      await planter(programme, noms);
      expect(await attendreApplication(programme)).toBe(defaut(d));
      expect(await titre(programme)).toBe("Mes enseignements");
      expect(jetonDuVerrou(d)).toBe(jeton);

      await fermerEtAttendre(programme);
      expect(existsSync(verrou(d))).toBe(false);
    },
  );

  it.each([
    ["crashes", planter],
    ["stops answering", bloquer],
  ])(
    "reloads the page once, then shows a French page and lets the lock go when it %s twice within a minute",
    async (_cas, arreter) => {
      const programme = await programmes.lancer(fichierExistant, { rattachable: true });
      const d = programme.dossiers;
      await attendreApplication(programme);
      const jeton = jetonDuVerrou(d);
      await arreter(programme);
      await attendreApplication(programme);
      expect(jetonDuVerrou(d)).toBe(jeton);
      await arreter(programme);
      await attendre(async () => (await titre(programme)) === "L'affichage de Velmor s'est arrêté", "the crash page");
      expect(
        await attendre(
          () => programme.session.executer<string>("return document.querySelector('p')?.textContent"),
          "the crash page's text",
        ),
      ).toBe(
        "L'affichage s'est arrêté deux fois en moins d'une minute. Vos données sont dans le fichier : fermez la fenêtre, puis relancez Velmor.",
      );
      // The page will not beat its lock again in this run: a restart must
      // not find the file held.
      expect(existsSync(verrou(d))).toBe(false);
      await fermerEtAttendre(programme);
    },
  );
});

describe("the host's watchdog", () => {
  const notice = `return [...document.querySelectorAll('[role="status"]')].map((e) => e.textContent).find((t) => t.includes("ne répondait plus")) ?? null`;

  it("reloads a page stuck for good, says so on standard error, and the reloaded page tells the teacher", async () => {
    const programme = await programmes.lancer(fichierExistant, { rattachable: true });
    await attendreApplication(programme);
    expect(await programme.session.executer(notice)).toBeNull();
    const debut = Date.now();
    await bloquer(programme);
    await attendreApplication(programme);
    process.stderr.write(`stuck page reloaded ${((Date.now() - debut) / 1000).toFixed(1)} s after its spin began\n`);
    expect(sortieErreur(programme)).toMatch(ligneSilence);
    expect(await attendre(() => programme.session.executer<string | null>(notice), "the notice")).toBe(
      "L'affichage de Velmor ne répondait plus : il a été rechargé. Une saisie qui n'était pas encore enregistrée est à refaire.Fermer",
    );
    // Read once: the address no longer carries the mark.
    expect(await programme.session.executer("return location.hash")).toBe("");
    await fermerEtAttendre(programme);
  }, 240_000);

  // Busy is not stuck: a page that works longer than the limit in all, in
  // tasks of a few seconds, answers the host between two of them.
  it("leaves alone a page that works past the limit in tasks of a few seconds, answering between them", async () => {
    const programme = await programmes.lancer(fichierExistant, { rattachable: true });
    await attendreApplication(programme);
    await programme.session.executer("window.__avantOccupation = true");
    const travailMs = silenceMs + 20_000;
    // Tasks of 5 s: the longest one measured on a heavy year, on a loaded
    // machine, took 7.3 s.
    await programme.session.executer(
      `const fin = performance.now() + ${travailMs};
       const tache = () => {
         const t = performance.now() + 5000;
         while (performance.now() < t);
         if (performance.now() < fin) setTimeout(tache, 10);
         else window.__occupee = true;
       };
       setTimeout(tache, 500);
       return true`,
    );
    const debut = Date.now();
    const issue = await attendre(
      async () => {
        if (ligneSilence.test(sortieErreur(programme))) return "reloaded";
        const fini = await programme.session.executer<boolean>(
          "return window.__occupee === true && window.__avantOccupation === true",
        );
        return fini && "worked to its end";
      },
      "the busy page's end, in the same document, or its reload",
      3 * travailMs,
    );
    process.stderr.write(`busy page done after ${((Date.now() - debut) / 1000).toFixed(1)} s\n`);
    expect(issue).toBe("worked to its end");
    expect(await programme.session.executer(notice)).toBeNull();
    await fermerEtAttendre(programme);
  }, 300_000);
});

describe("a forced end of the program", () => {
  it("leaves a fresh lock behind, over which the next start on this computer opens at once", async () => {
    const programme = await programmes.lancer(fichierExistant);
    const d = programme.dossiers;
    expect(await attendreApplication(programme)).toBe(defaut(d));
    expect(await programme.tuer()).toBe(137);
    const laisse = JSON.parse(readFileSync(verrou(d), "utf8")) as { battement: string; processus: string };
    expect(Date.now() - Date.parse(laisse.battement)).toBeLessThan(90000);

    await programme.relancer();
    // Over a lock still taken for alive, the locked screen would come first.
    const premier = await attendre(
      () =>
        programme.session.executer<string | null>(
          `if (document.querySelector("header.barre div.fin.num")) return "application";
           const titre = document.querySelector("h1")?.textContent;
           return titre === "velmor.db est déjà ouvert ailleurs" ? titre : null;`,
        ),
      "the first screen",
    );
    expect(premier).toBe("application");
    const repris = JSON.parse(readFileSync(verrou(d), "utf8")) as { processus: string };
    expect(repris.processus).not.toBe(laisse.processus);
    await fermerEtAttendre(programme);
    expect(existsSync(verrou(d))).toBe(false);
  });
});

describe("the opening of a data file", () => {
  it("removes the temporary files that killed copies left, and only those", async () => {
    const uuid = "3f2a9c4e-8b1d-4e6f-a7c2-5d9e0b1f2a3c";
    const aLui = [
      ".velmor-a1B2c3",
      `velmor.db.${uuid}.tmp`,
      `sauvegardes/velmor-2026-12-16-083000.db.${uuid}.tmp`,
      `sauvegardes/velmor-2026-12-16-083000.db.${uuid}.tmp-journal`,
      "sauvegardes/.velmor-Zz9Yy8",
    ];
    const aLUtilisateur = [
      ".velmor-notes.txt",
      `velmor.db.${uuid}.tmp.txt`,
      "sauvegardes/velmor-2026-12-16-083000.db",
      `sauvegardes/velmor-notes.db.${uuid}.tmp`,
    ];
    const programme = await programmes.lancer((d) => {
      fichierExistant(d);
      mkdirSync(join(d.application, "sauvegardes"));
      for (const nom of [...aLui, ...aLUtilisateur]) writeFileSync(join(d.application, nom), nom);
    });
    const d = programme.dossiers;
    await attendreApplication(programme);
    await attendre(() => aLui.every((n) => !existsSync(join(d.application, n))), "the clean-up");
    for (const nom of aLUtilisateur) expect(existsSync(join(d.application, nom)), nom).toBe(true);
    expect(readdirSync(join(d.application, "sauvegardes")).sort()).toEqual(
      ["velmor-2026-12-16-083000.db", `velmor-notes.db.${uuid}.tmp`].sort(),
    );
  });
});

describe("a date field", () => {
  it.each(["C", "en_US.UTF-8"])("reads day, month, year under LANG=%s", async (langue) => {
    const programme = await programmes.lancer(fichierExistant, { env: { LANG: langue, LC_ALL: langue, LANGUAGE: "" } });
    await attendreApplication(programme);
    await programme.session.executer(
      `const champ = document.createElement("input");
       champ.type = "date";
       champ.id = "essai-date";
       document.body.prepend(champ);`,
    );
    // Typed field by field in the order shown: 16, 12, 2026 is 16 December
    // only when the day comes first (month first gives 12 December).
    await programme.session.saisir("#essai-date", `16${Touches.droite}12${Touches.droite}2026`);
    expect(await programme.session.executer("return document.getElementById('essai-date').value")).toBe("2026-12-16");
  });
});
