// Starts the real program under Xvfb, driven by WebKitWebDriver, with a fresh
// HOME and XDG folders; records its exit status through a small wrapper.

import { spawn, type ChildProcess } from "node:child_process";
import {
  appendFileSync,
  chmodSync,
  copyFileSync,
  existsSync,
  lchownSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, afterEach, beforeAll } from "vitest";
import { portOuvert, processusDuSysteme } from "./processus";
import type { Processus } from "./processus";
import { ErreurWebDriver, SessionWebDriver } from "./webdriver";

const racineDepot = resolve(fileURLToPath(new URL(".", import.meta.url)), "../..");
export const binaireVelmor = process.env.VELMOR_BINAIRE ?? join(racineDepot, "build/src/velmor");
const outilFermeture = process.env.VELMOR_FERMER_FENETRE ?? join(racineDepot, "build/tests/velmor_fermer_fenetre");

export async function attendre<T>(
  condition: () => Promise<T | undefined | null | false> | T | undefined | null | false,
  description: string,
  delaiMs = 20000,
): Promise<T> {
  const limite = Date.now() + delaiMs;
  let derniere: unknown;
  for (;;) {
    try {
      const r = await condition();
      if (r) return r;
    } catch (e) {
      derniere = e;
    }
    if (Date.now() > limite) throw new Error(`timed out waiting for ${description}: ${String(derniere ?? "")}`);
    await new Promise((ok) => setTimeout(ok, 25));
  }
}

export class Affichage {
  private constructor(
    private readonly processus: ChildProcess,
    readonly nom: string,
  ) {}

  static async demarrer(): Promise<Affichage> {
    // Without -noreset the server resets each time its last client leaves,
    // and refuses whoever connects meanwhile: the next program of the file
    // would end at once with "cannot open display".
    const processus = spawn(
      "Xvfb",
      ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"],
      {
        stdio: ["ignore", "ignore", "ignore", "pipe"],
      },
    );
    const numero = await new Promise<string>((ok, ko) => {
      let lu = "";
      processus.stdio[3]!.on("data", (d: Buffer) => {
        lu += d.toString();
        if (lu.includes("\n")) ok(lu.trim());
      });
      processus.on("exit", (code) => ko(new Error(`Xvfb exited with ${code}`)));
    });
    return new Affichage(processus, `:${numero}`);
  }

  arreter(): void {
    this.processus.kill();
  }
}

export async function portLibre(): Promise<number> {
  return new Promise((ok, ko) => {
    const serveur = createServer();
    serveur.listen(0, "127.0.0.1", () => {
      const adresse = serveur.address();
      serveur.close(() => (typeof adresse === "object" && adresse ? ok(adresse.port) : ko(new Error("no port"))));
    });
  });
}

export function environnementPropre(dossier: string, affichage?: string): NodeJS.ProcessEnv {
  const env: NodeJS.ProcessEnv = { ...process.env };
  delete env.WAYLAND_DISPLAY;
  if (affichage) env.DISPLAY = affichage;
  else delete env.DISPLAY;
  env.HOME = join(dossier, "home");
  env.XDG_DATA_HOME = join(dossier, "home/.local/share");
  env.XDG_CONFIG_HOME = join(dossier, "home/.config");
  env.XDG_CACHE_HOME = join(dossier, "home/.cache");
  env.XDG_RUNTIME_DIR = join(dossier, "run");
  // The web process may outlive the program by a moment; keep it from
  // writing a shader cache into a folder being removed.
  env.MESA_SHADER_CACHE_DISABLE = "true";
  return env;
}

// The folders a run's program sees, for a test to place files in beforehand.
export interface DossiersProgramme {
  home: string;
  // The application data folder (not created).
  application: string;
}

export function dossiersDe(dossier: string): DossiersProgramme {
  return { home: join(dossier, "home"), application: join(dossier, "home/.local/share/app.velmor.desktop") };
}

// A launch's preparation that puts a data file (and its journal, if any) in
// place of the program's own.
export function avecLeFichier(source: string): (d: DossiersProgramme) => void {
  return (d) => {
    mkdirSync(d.application, { recursive: true });
    copyFileSync(source, join(d.application, "velmor.db"));
    if (existsSync(`${source}-wal`)) copyFileSync(`${source}-wal`, join(d.application, "velmor.db-wal"));
  };
}

export interface OptionsLancement {
  // Variables set for the program (a locale, say).
  env?: NodeJS.ProcessEnv;
  // The test starts the program and the driver attaches to it, so that a
  // new session can be opened after the page's process died (the driver
  // drops a session whose page crashed).
  rattachable?: boolean;
  // The program runs as this user (uid, and the same gid) instead of root,
  // so that file modes hold: the run's folders and whatever `preparer` put
  // in them become that user's; a test chmods afterwards what it wants
  // read-only. The wrapper and the driver stay root. Files a test adds
  // before a `relancer` stay root's unless it hands them over too.
  utilisateur?: number;
}

// `chemin` and everything under it, symbolic links themselves, to `uid`.
function donnerA(chemin: string, uid: number): void {
  lchownSync(chemin, uid, uid);
  for (const e of readdirSync(chemin, { withFileTypes: true })) {
    const enfant = join(chemin, e.name);
    if (e.isDirectory()) donnerA(enfant, uid);
    else lchownSync(enfant, uid, uid);
  }
}

class SessionNonOuverte extends Error {}

// The program started by the wrapper of `dossier`.
function processusVelmorDe(dossier: string, tous: Processus[]): number[] {
  const enveloppes = tous.filter((p) => p.ligne.includes(join(dossier, "velmor.sh"))).map((p) => p.pid);
  return tous.filter((p) => enveloppes.includes(p.ppid)).map((p) => p.pid);
}

// Ends a launch whose session never opened: the driver, the program if it
// started, then its folders.
async function abandonnerLancement(dossier: string, pilote: ChildProcess | null): Promise<void> {
  pilote?.kill();
  const tous = processusDuSysteme();
  const enveloppe = join(dossier, "velmor.sh");
  const restes = [
    ...processusVelmorDe(dossier, tous),
    ...tous.filter((p) => p.ligne.includes(enveloppe)).map((p) => p.pid),
  ];
  for (const pid of restes) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {
      // Already gone.
    }
  }
  await attendre(
    () => restes.every((pid) => !existsSync(`/proc/${pid}`)),
    "the end of a launch that did not open",
    10_000,
  ).catch(() => undefined);
  rmSync(dossier, { recursive: true, force: true });
}

// One run of the program in its window.
export class Programme {
  private constructor(
    readonly dossier: string,
    private sessionCourante: SessionWebDriver,
    private pilote: ChildProcess,
    private readonly affichage: string,
    private readonly portRattachement: number | null,
    private readonly env: NodeJS.ProcessEnv,
    private readonly capacites: Record<string, unknown>,
  ) {}

  get session(): SessionWebDriver {
    return this.sessionCourante;
  }

  // Now and then, on a loaded machine with several drivers, the driver never
  // answers the new session, the program cannot reach the display for a
  // moment, or the new page never answers: that launch is dropped whole and
  // made again, in fresh folders.
  static async lancer(
    affichage: Affichage,
    preparer?: (dossiers: DossiersProgramme) => void,
    options: OptionsLancement = {},
  ): Promise<Programme> {
    for (let essai = 1; ; essai += 1) {
      try {
        return await Programme.lancerUneFois(affichage, preparer, options);
      } catch (e) {
        if (!(e instanceof SessionNonOuverte) || essai === 3) throw e;
        process.stderr.write(`launching the program again: ${e.message}\n`);
      }
    }
  }

  private static async lancerUneFois(
    affichage: Affichage,
    preparer: ((dossiers: DossiersProgramme) => void) | undefined,
    options: OptionsLancement,
  ): Promise<Programme> {
    const dossier = mkdtempSync(join(tmpdir(), "velmor-e2e-"));
    const enveloppe = join(dossier, "velmor.sh");
    const env = { ...environnementPropre(dossier, affichage.nom), ...options.env };
    // Under automation the program takes its dialogs' answers from here.
    env.VELMOR_REPONSES_DIALOGUES = join(dossier, "reponses-dialogues.jsonl");
    for (const d of [env.XDG_DATA_HOME!, env.XDG_CONFIG_HOME!, env.XDG_CACHE_HOME!, env.XDG_RUNTIME_DIR!]) {
      mkdirSync(d, { recursive: true, mode: 0o700 });
    }
    preparer?.(dossiersDe(dossier));
    // The wrapper stays root to write the status; only the program changes user.
    const u = options.utilisateur;
    let commande = `"${binaireVelmor}"`;
    // The driver's environment, which it hands to the program it starts.
    let envPilote = env;
    if (u !== undefined) {
      // The program empties the answers file after reading it: it must be its own.
      writeFileSync(env.VELMOR_REPONSES_DIALOGUES, "", { flag: "a" });
      donnerA(dossier, u);
      // The driver, root, would leave its dconf folder in the program's
      // runtime folder: it gets one of its own, the program keeps its.
      envPilote = { ...env, XDG_RUNTIME_DIR: join(dossier, "run-pilote") };
      mkdirSync(envPilote.XDG_RUNTIME_DIR!, { mode: 0o700 });
      commande = `XDG_RUNTIME_DIR="${env.XDG_RUNTIME_DIR}" setpriv --reuid=${u} --regid=${u} --clear-groups ${commande}`;
    }
    writeFileSync(
      enveloppe,
      `#!/bin/sh\n${commande} "$@" 2>"${dossier}/stderr"\necho $? > "${dossier}/statut.tmp" && mv "${dossier}/statut.tmp" "${dossier}/statut"\n`,
    );
    chmodSync(enveloppe, 0o755);
    const port = await portLibre();
    let pilote: ChildProcess;
    let capacites: Record<string, unknown> = {
      "webkitgtk:browserOptions": { binary: enveloppe, args: ["--automation"] },
    };
    if (options.rattachable) {
      let inspecteur = await portLibre();
      while (inspecteur === port) inspecteur = await portLibre();
      const lance = spawn(enveloppe, ["--automation"], {
        env: { ...env, WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspecteur}` },
        stdio: "ignore",
      });
      const statut = join(dossier, "statut");
      try {
        await attendre(async () => {
          if (existsSync(statut))
            throw new Error(`the program ended: ${readFileSync(join(dossier, "stderr"), "utf8")}`);
          return portOuvert(inspecteur);
        }, "the program's automation port");
      } catch (e) {
        // Seen under load: "cannot open display" from a server that is fine
        // a moment later. The launch is made again.
        lance.kill();
        await abandonnerLancement(dossier, null);
        throw new SessionNonOuverte(String(e));
      }
      pilote = spawn("WebKitWebDriver", [`--port=${port}`, `--target=127.0.0.1:${inspecteur}`], {
        env: envPilote,
        stdio: "ignore",
      });
      capacites = {};
    } else {
      pilote = spawn("WebKitWebDriver", [`--port=${port}`], { env: envPilote, stdio: "ignore" });
    }
    let session: SessionWebDriver;
    try {
      session = await attendre(() => SessionWebDriver.ouvrir(port, capacites, 30_000), "a WebDriver session", 30_000);
    } catch (e) {
      await abandonnerLancement(dossier, pilote);
      throw new SessionNonOuverte(String(e));
    }
    const programme = new Programme(
      dossier,
      session,
      pilote,
      affichage.nom,
      options.rattachable ? port : null,
      envPilote,
      capacites,
    );
    try {
      await programme.attendrePage();
    } catch (e) {
      // Seen once under a heavy load: every script answered "unknown error"
      // until the wait ended.
      await session.fermer();
      await abandonnerLancement(dossier, pilote);
      throw new SessionNonOuverte(`the page: ${String(e)}`);
    }
    return programme;
  }

  // Once this run has ended, the program started again on the same folders:
  // the next start finds what the last one left on disk (a program the
  // driver started only).
  async relancer(): Promise<void> {
    if (this.portRattachement !== null) throw new Error("a started program cannot be launched again");
    if (this.statut() === null) throw new Error("the program is still running");
    await this.sessionCourante.fermer().catch(() => undefined);
    this.pilote.kill();
    rmSync(join(this.dossier, "statut"));
    const port = await portLibre();
    this.pilote = spawn("WebKitWebDriver", [`--port=${port}`], { env: this.env, stdio: "ignore" });
    this.sessionCourante = await attendre(
      () => SessionWebDriver.ouvrir(port, this.capacites, 30_000),
      "a WebDriver session for the new start",
      30_000,
    );
    await this.attendrePage();
  }

  // Queues answers for the next open or save dialogs: a path, null for a
  // cancel, a boolean for a replace question.
  repondreDialogues(...reponses: (string | boolean | null)[]): void {
    appendFileSync(
      join(this.dossier, "reponses-dialogues.jsonl"),
      reponses.map((r) => JSON.stringify(r) + "\n").join(""),
    );
  }

  get dossiers(): DossiersProgramme {
    return dossiersDe(this.dossier);
  }

  // The page is loaded and its bridge is in place.
  async attendrePage(): Promise<void> {
    await attendre(
      () =>
        this.session.executer<boolean>(
          "return document.readyState === 'complete' && typeof window.__VELMOR_PONT__ === 'object'",
        ),
      "the page",
    );
  }

  // Sends one command through the page's bridge; gives {ok} or {err, type}.
  appeler(commande: string, args: unknown): Promise<{ ok?: unknown; err?: unknown; type?: string }> {
    return this.session.executerAsync(
      `const fin = arguments[arguments.length - 1];
       window.__VELMOR_PONT__.envoyer(arguments[0], arguments[1]).then(
         (ok) => fin({ ok }), (err) => fin({ err, type: typeof err }));`,
      commande,
      args,
    );
  }

  // The window manager's close request (WM_DELETE_WINDOW).
  async demanderFermeture(): Promise<void> {
    await new Promise<void>((ok, ko) => {
      const p = spawn(outilFermeture, ["Velmor"], { env: { ...process.env, DISPLAY: this.affichage } });
      p.on("exit", (code) => (code === 0 ? ok() : ko(new Error(`close request failed: ${code}`))));
    });
  }

  // This run's program, the child of its wrapper.
  private processusVelmor(tous: Processus[]): number[] {
    return processusVelmorDe(this.dossier, tous);
  }

  // The process id of this run's program, while it runs.
  pid(): number {
    const [pid] = this.processusVelmor(processusDuSysteme());
    if (pid === undefined) throw new Error("the program is not running");
    return pid;
  }

  // The program's web or network processes (its WebKitWebProcess or
  // WebKitNetworkProcess children), to make them crash.
  processusWeb(nom = "WebKitWebProcess"): number[] {
    const tous = processusDuSysteme();
    const velmor = this.processusVelmor(tous);
    return tous.filter((p) => velmor.includes(p.ppid) && p.ligne[0]!.endsWith(nom)).map((p) => p.pid);
  }

  // After the page's process died: once the driver has dropped the crashed
  // session, a new one on the same program (a started program only).
  // `delaiMs`: how long the page may take to die.
  async reprendreSession(delaiMs = 20000): Promise<void> {
    const port = this.portRattachement;
    if (port === null) throw new Error("the program was not started with rattachable");
    const ancienne = this.sessionCourante;
    await attendre(
      () =>
        ancienne.executer("return 1").then(
          () => false,
          (e: unknown) => e instanceof ErreurWebDriver && e.code === "invalid session id",
        ),
      "the end of the crashed session",
      delaiMs,
    );
    // The driver keeps a crashed session until it is deleted.
    await ancienne.fermer();
    this.sessionCourante = await attendre(() => SessionWebDriver.ouvrir(port, {}), "a new WebDriver session");
  }

  // A forced end of the program, as a crash or a kill: none of its closing
  // work runs. Gives its exit status once it has ended.
  async tuer(): Promise<number> {
    for (const pid of this.processusVelmor(processusDuSysteme())) process.kill(pid, "SIGKILL");
    return this.attendreFin();
  }

  statut(): number | null {
    const f = join(this.dossier, "statut");
    return existsSync(f) ? Number(readFileSync(f, "utf8").trim()) : null;
  }

  attendreFin(): Promise<number> {
    return attendre(() => {
      const s = this.statut();
      return s === null ? null : { s };
    }, "the program's exit").then((r) => r.s);
  }

  async arreter(): Promise<void> {
    await this.session.fermer();
    // The program ends with the session; its folders go once it is gone.
    await this.attendreFin().catch(() => undefined);
    if (this.statut() === null) {
      for (const pid of this.processusVelmor(processusDuSysteme())) process.kill(pid, "SIGTERM");
      await this.attendreFin().catch(() => undefined);
    }
    this.pilote.kill();
    await attendre(
      () => {
        rmSync(this.dossier, { recursive: true, force: true });
        return true;
      },
      "the removal of the program's folders",
      5000,
    );
  }
}

// For a test file: one Xvfb for the file, and each launched program stopped
// after its test.
export function utiliserProgrammes(): {
  lancer(preparer?: (dossiers: DossiersProgramme) => void, options?: OptionsLancement): Promise<Programme>;
} {
  let affichage: Affichage | undefined;
  const lances: Programme[] = [];
  beforeAll(async () => {
    affichage = await Affichage.demarrer();
  });
  afterAll(() => affichage?.arreter());
  afterEach(async () => {
    for (const p of lances.splice(0)) await p.arreter();
  });
  return {
    async lancer(preparer, options) {
      if (!affichage) throw new Error("no display: call utiliserProgrammes() at the top of the file");
      const p = await Programme.lancer(affichage, preparer, options);
      lances.push(p);
      return p;
    },
  };
}
