// The accessibility tree a Linux screen reader reads (AT-SPI), for the window
// tests: a session bus of the test's own, on which the program's toolkit
// finds the accessibility bus, and the tree read back by a python script.

import { execFile, spawn, type ChildProcess } from "node:child_process";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll } from "vitest";
import type { Programme } from "./programme";

const cheminScript = resolve(fileURLToPath(new URL(".", import.meta.url)), "arbreAccessible.py");

// One node of the tree as the script gives it.
export interface NoeudAccessible {
  role: string;
  nom: string;
  description: string;
  texte: string;
  focalisable: boolean;
  // Inside the web view's document (not the window's own widgets).
  dansDocument: boolean;
}

export class BusSession {
  private constructor(
    private readonly processus: ChildProcess,
    readonly adresse: string,
  ) {}

  // The bus daemon leads a process group of its own: the accessibility bus
  // launcher it starts on demand, and that one's own bus and registry, stay
  // in it and end with it.
  static async demarrer(): Promise<BusSession> {
    const processus = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], {
      stdio: ["ignore", "pipe", "ignore"],
      detached: true,
    });
    const adresse = await new Promise<string>((ok, ko) => {
      let lu = "";
      processus.stdout!.on("data", (d: Buffer) => {
        lu += d.toString();
        if (lu.includes("\n")) ok(lu.trim());
      });
      processus.on("error", ko);
      processus.on("exit", (code) => ko(new Error(`dbus-daemon exited with ${code}`)));
    });
    return new BusSession(processus, adresse);
  }

  // Variables of a program that the screen reader's tree must hold: the
  // toolkit skips its accessibility bridge under NO_AT_BRIDGE.
  get env(): NodeJS.ProcessEnv {
    return { DBUS_SESSION_BUS_ADDRESS: this.adresse, NO_AT_BRIDGE: undefined };
  }

  arreter(): void {
    try {
      process.kill(-this.processus.pid!, "SIGTERM");
    } catch {
      // Already gone.
    }
  }
}

// For a test file: one session bus for the file.
export function utiliserBusSession(): { readonly bus: BusSession } {
  let bus: BusSession | undefined;
  beforeAll(async () => {
    bus = await BusSession.demarrer();
  });
  afterAll(() => bus?.arreter());
  return {
    get bus() {
      if (!bus) throw new Error("no session bus: call utiliserBusSession() at the top of the file");
      return bus;
    },
  };
}

// One text node the page draws.
export interface TexteVisible {
  texte: string;
  // Where it is, for a failure's message: the element's tag, classes and display.
  element: string;
}

// Every text node of the page with a drawn box, outside what is hidden from
// readers on purpose: aria-hidden, the page made inert behind the dialog
// shown modal on top (the one at the window's corner), and the labels of a
// chart drawn as an image that its name describes.
export function textesVisibles(p: Programme): Promise<TexteVisible[]> {
  return p.session.executer<TexteVisible[]>(
    `const textes = [];
     const modale = document.elementFromPoint(2, 2)?.closest("dialog:modal");
     const marcheur = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
     for (let n = marcheur.nextNode(); n; n = marcheur.nextNode()) {
       const texte = n.data.replace(/\\s+/g, " ").trim();
       const el = n.parentElement;
       if (!texte || !el || (modale && !modale.contains(el))) continue;
       if (el.closest('[aria-hidden="true"], [inert], [role="img"][aria-label], script, style, noscript, template')) continue;
       const style = getComputedStyle(el);
       if (style.visibility !== "visible") continue;
       const r = document.createRange();
       r.selectNodeContents(n);
       if (![...r.getClientRects()].some((b) => b.width > 0 && b.height > 0)) continue;
       const classes = el.classList.length ? "." + [...el.classList].join(".") : "";
       textes.push({ texte, element: el.tagName.toLowerCase() + classes + " (" + style.display + ")" });
     }
     return textes;`,
  );
}

export interface LectureArbre {
  noeuds: NoeudAccessible[];
  // The expected texts that no node of the document names or holds.
  absents: string[];
}

// The tree of `p`'s program, read again until it holds `repere` (up to
// `delaiS` seconds), then every text of `attendus` (up to as long again).
export function lireArbre(
  bus: BusSession,
  p: Programme,
  repere: string,
  attendus: string[],
  delaiS = 10,
): Promise<LectureArbre> {
  return new Promise((ok, ko) => {
    const script = execFile(
      "/usr/bin/python3",
      [cheminScript, String(p.pid()), String(delaiS)],
      {
        env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.adresse, NO_AT_BRIDGE: undefined },
        maxBuffer: 64 * 1024 * 1024,
        timeout: (2 * delaiS + 60) * 1000,
      },
      (erreur, sortie, erreurs) => {
        if (erreur) ko(new Error(`reading the accessibility tree: ${erreurs || String(erreur)}`));
        else ok(JSON.parse(sortie) as LectureArbre);
      },
    );
    script.stdin!.end(JSON.stringify({ repere, attendus }));
  });
}
