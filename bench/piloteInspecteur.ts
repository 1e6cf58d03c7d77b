// The real program driven through the web inspector instead of WebDriver, so
// that its JavaScript heap can be collected and counted on the way: WebKit
// opens either the driver's socket or the inspector's HTTP server, not both.
// Scripts run as WebDriver runs them (a function body, `arguments`); the
// program is under --automation, so its dialogs take their answers from the
// file, as in the window tests.

import { spawn, type ChildProcess } from "node:child_process";
import { appendFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  Affichage,
  attendre,
  binaireVelmor,
  dossiersDe,
  environnementPropre,
  portLibre,
  type DossiersProgramme,
} from "../tests/e2e/programme";
import { portOuvert } from "../tests/e2e/processus";
import { InspecteurDuTas } from "./tasJavaScript";

const tabulation = "\uE004";

export class SessionParInspecteur {
  constructor(private readonly inspecteur: InspecteurDuTas) {}

  async executer<T>(script: string, ...args: unknown[]): Promise<T> {
    const r = await this.inspecteur.demander("Runtime.evaluate", {
      expression: `(function () { ${script}\n}).apply(null, ${JSON.stringify(args)})`,
      returnByValue: true,
    });
    const resultat = r.result as { value?: unknown; description?: string };
    if (r.wasThrown) throw new Error(resultat.description ?? "the script threw");
    return resultat.value as T;
  }

  // The field's value replaced as typing does it; a tab leaves the field.
  async saisir(css: string, texte: string): Promise<void> {
    await this.executer(
      `const c = document.querySelector(arguments[0]);
       c.focus();
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(c, arguments[1]);
       c.dispatchEvent(new Event("input", { bubbles: true }));
       if (arguments[2]) c.blur();`,
      css,
      texte.replaceAll(tabulation, ""),
      texte.includes(tabulation),
    );
  }
}

export class ProgrammeInspecte {
  private constructor(
    readonly dossier: string,
    readonly session: SessionParInspecteur,
    readonly inspecteur: InspecteurDuTas,
    private readonly processus: ChildProcess,
    private readonly affichage: Affichage,
  ) {}

  static async lancer(preparer: (d: DossiersProgramme) => void): Promise<ProgrammeInspecte> {
    const affichage = await Affichage.demarrer();
    const dossier = mkdtempSync(join(tmpdir(), "velmor-inspecte-"));
    const env = environnementPropre(dossier, affichage.nom);
    const port = await portLibre();
    env.WEBKIT_INSPECTOR_HTTP_SERVER = `127.0.0.1:${port}`;
    env.VELMOR_REPONSES_DIALOGUES = join(dossier, "reponses-dialogues.jsonl");
    writeFileSync(env.VELMOR_REPONSES_DIALOGUES, "");
    for (const d of [env.XDG_DATA_HOME!, env.XDG_CONFIG_HOME!, env.XDG_CACHE_HOME!, env.XDG_RUNTIME_DIR!]) {
      mkdirSync(d, { recursive: true, mode: 0o700 });
    }
    preparer(dossiersDe(dossier));
    const processus = spawn(binaireVelmor, ["--automation"], { env, stdio: "ignore" });
    await attendre(() => portOuvert(port), "the inspector's port", 30_000);
    const inspecteur = await attendre(() => InspecteurDuTas.ouvrir(port), "an inspectable page", 30_000);
    const p = new ProgrammeInspecte(dossier, new SessionParInspecteur(inspecteur), inspecteur, processus, affichage);
    await attendre(() => p.session.executer<boolean>(`return document.readyState === "complete"`), "the page", 30_000);
    return p;
  }

  // The program's exit status once it has ended, as the window tests give it.
  statut(): number | null {
    return this.processus.exitCode;
  }

  repondreDialogues(...reponses: (string | boolean | null)[]): void {
    appendFileSync(
      join(this.dossier, "reponses-dialogues.jsonl"),
      reponses.map((r) => JSON.stringify(r) + "\n").join(""),
    );
  }

  async arreter(): Promise<void> {
    this.inspecteur.fermer();
    const fin = new Promise((ok) => this.processus.once("exit", ok));
    this.processus.kill();
    await fin;
    this.affichage.arreter();
    rmSync(this.dossier, { recursive: true, force: true });
  }
}
