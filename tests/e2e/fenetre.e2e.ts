import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { creerLeFichier } from "./donneesDeTest";
import { Programme, attendre, binaireVelmor, environnementPropre, utiliserProgrammes } from "./programme";

const politique = "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self'";
const fermeture = "velmor://close-requested";

const programmes = utiliserProgrammes();

// The pages of a process's main heap that it has written, in MB.
function tasEcrit(pid: number): number {
  let enTas = false;
  let ko = 0;
  for (const ligne of readFileSync(`/proc/${pid}/smaps`, "utf8").split("\n")) {
    const entete = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \d+\s*(.*)$/.exec(ligne);
    if (entete) enTas = entete[1] === "[heap]";
    else if (enTas) ko += Number(/^Private_Dirty:\s+(\d+) kB/.exec(ligne)?.[1] ?? 0);
  }
  return ko / 1024;
}

// Registers a close-request listener from the page, as the start-up does;
// each request it receives is counted in window.__demandes.
async function ecouterFermeture(p: Programme): Promise<unknown> {
  return p.session.executerAsync(
    `const fin = arguments[arguments.length - 1];
     const pont = window.__VELMOR_PONT__;
     window.__demandes = 0;
     const rappel = pont.enregistrerRappel(() => { window.__demandes += 1; });
     pont.envoyer("plugin:event|listen", { event: arguments[0], target: { kind: "Window", label: "main" }, handler: rappel })
       .then(fin, (e) => fin("err:" + e));`,
    fermeture,
  );
}

describe("the window and its page", () => {
  it("serves the interface from the executable under the policy", async () => {
    const programme = await programmes.lancer();
    // The page draws once its start-up reads are answered, later on a loaded machine.
    await attendre(
      () => programme.session.executer<boolean>(`return document.getElementById("racine").childElementCount > 0`),
      "the page's first drawing",
    );
    const page = await programme.session.executerAsync<Record<string, unknown>>(
      `const fin = arguments[arguments.length - 1];
       (async () => {
         const reponse = await fetch("/index.html");
         const familles = ['16px "Bricolage Grotesque"', '16px "Familjen Grotesk"',
           '300 16px "DM Mono"', '400 16px "DM Mono"', '500 16px "DM Mono"'];
         const chargees = [];
         for (const f of familles) chargees.push((await document.fonts.load(f)).length);
         // Each face's file is asked for from the page's head.
         const liens = new Set([...document.querySelectorAll('link[rel="preload"][as="font"]')].map((l) => l.href));
         const precharges = [...document.styleSheets[0].cssRules]
           .filter((r) => r instanceof CSSFontFaceRule)
           .map((r) => liens.has(new URL(r.style.getPropertyValue("src").split('"')[1], location.href).href));
         const s = document.createElement("script");
         s.textContent = "window.__enLigne = true";
         document.head.appendChild(s);
         return {
           adresse: location.href,
           titre: document.title,
           politique: reponse.headers.get("content-security-policy"),
           rendu: document.getElementById("racine").childElementCount > 0,
           feuille: document.styleSheets.length,
           chargees,
           precharges,
           enLigne: window.__enLigne === true,
           taille: [innerWidth, innerHeight],
         };
       })().then(fin, (e) => fin({ erreur: String(e) }));`,
    );
    expect(page).toEqual({
      adresse: "velmor://localhost/index.html",
      titre: "Velmor",
      politique,
      rendu: true,
      feuille: 1,
      chargees: [1, 1, 1, 1, 1],
      precharges: [true, true, true, true, true],
      enLigne: false,
      taille: [1320, 860],
    });
  });

  it("cannot be made smaller than its minimum size", async () => {
    const programme = await programmes.lancer();
    await programme.session.definirTaille(500, 400);
    const taille = await attendre(async () => {
      const t = await programme.session.executer<number[]>("return [innerWidth, innerHeight]");
      return t[0] !== 1320 ? t : null;
    }, "the resize");
    expect(taille).toEqual([900, 620]);
    await programme.session.definirTaille(1500, 950);
    await attendre(
      async () => (await programme.session.executer<number>("return innerWidth")) === 1500,
      "the enlargement",
    );
  });

  // The engine's top compiler tier crashes the web process now and then
  // during heavy documents; a setting the user made for it is theirs.
  it.each([
    ["by default", {}, "false"],
    ["unless the user chose it", { JSC_useFTLJIT: "true" }, "true"],
  ])("runs its page without the script engine's top tier %s", async (_cas, env, attendu) => {
    const programme = await programmes.lancer(undefined, { env });
    const [web] = await attendre(() => {
      const w = programme.processusWeb();
      return w.length > 0 ? w : null;
    }, "the web process");
    const variables = readFileSync(`/proc/${web}/environ`, "utf8").split("\0");
    expect(variables.filter((v) => v.startsWith("JSC_useFTLJIT="))).toEqual([`JSC_useFTLJIT=${attendu}`]);
  });

  // Once a burst of commands is over the window gives back what it left
  // behind: the freed pages that the program's allocator would keep all day,
  // and, through the module it loads there, those of the page's process.
  it("gives back the heap a heavy read left in the program, and loads its module into the page's process", async () => {
    const programme = await programmes.lancer();
    const db = await creerLeFichier(programme);
    const [web] = programme.processusWeb();
    const modules = readFileSync(`/proc/${web}/maps`, "utf8")
      .split("\n")
      .filter((l) => l.endsWith("/velmor-page/velmor_page.so"));
    expect(modules.length).toBeGreaterThan(0);
    const avant = tasEcrit(programme.pid());
    // Three replies of 20 MB: past the first, the allocator takes such
    // blocks from its heap, and keeps them there once freed.
    let pic = avant;
    for (let i = 0; i < 3; i++) {
      const octets = await programme.session.executerAsync<number | string>(
        `const fin = arguments[arguments.length - 1];
         window.__VELMOR_PONT__.envoyer("plugin:sql|select", { db: arguments[0], query: arguments[1], values: [] })
           .then((r) => fin(JSON.stringify(r).length), (e) => fin("err:" + e));`,
        db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) SELECT i, printf('%.80c', 'x') AS t FROM n",
      );
      expect(octets).toBe(19888896);
      pic = Math.max(pic, tasEcrit(programme.pid()));
    }
    expect(pic - avant).toBeGreaterThan(10);
    // At the first calm after the burst; the lock's heartbeat (every 20 s)
    // makes one at the latest.
    const apres = await attendre(
      () => {
        const t = tasEcrit(programme.pid());
        return t < avant + 5 ? { t } : null;
      },
      "the heap given back",
      90_000,
    );
    process.stderr.write(
      `the program's heap: ${avant.toFixed(1)} MB before, ${pic.toFixed(1)} at the peak, ${apres.t.toFixed(1)} after\n`,
    );
  });

  it("answers failures as plain strings and refuses another key", async () => {
    const programme = await programmes.lancer();
    expect(await programme.appeler("plugin:fs|read", { rid: 1 })).toEqual({
      err: "Command plugin:fs|read not allowed by ACL",
      type: "string",
    });
    expect(await programme.appeler("plugin:window|set_title", { label: "main", value: "x" })).toEqual({
      err: "Command plugin:window|set_title not allowed by ACL",
      type: "string",
    });
    const refus = await programme.session.executerAsync<string>(
      `const fin = arguments[arguments.length - 1];
       window.webkit.messageHandlers.velmor
         .postMessage(JSON.stringify({ cle: "AAAAAAAAAAAAAAAAAAAA", commande: "plugin:window|destroy", args: { label: "main" } }))
         .then(fin, (e) => fin("rejected:" + e));`,
    );
    expect(JSON.parse(refus)).toEqual({ err: "invalid invoke key" });
    // The refused destroy did not run: the page still answers.
    expect(await programme.session.executer("return document.title")).toBe("Velmor");
    expect(programme.statut()).toBeNull();
  });

  it("closes at once when no page listens", async () => {
    const programme = await programmes.lancer();
    await programme.demanderFermeture();
    expect(await programme.attendreFin()).toBe(0);
  });

  it("stays open while the page listens, until the page destroys it", async () => {
    const programme = await programmes.lancer();
    expect(typeof (await ecouterFermeture(programme))).toBe("number");
    await programme.demanderFermeture();
    await attendre(() => programme.session.executer<number>("return window.__demandes"), "the close request");
    // A second request while the page works reaches it too.
    await programme.demanderFermeture();
    await attendre(
      async () => (await programme.session.executer<number>("return window.__demandes")) === 2,
      "the second close request",
    );
    expect(programme.statut()).toBeNull();
    void programme.appeler("plugin:window|destroy", { label: "main" }).catch(() => undefined);
    expect(await programme.attendreFin()).toBe(0);
  });

  it("can be closed after a reload dropped the old page's listener", async () => {
    const programme = await programmes.lancer();
    await ecouterFermeture(programme);
    await programme.session.executer("window.__avant = true; location.reload()");
    await attendre(
      () => programme.session.executer<boolean>("return document.readyState === 'complete' && window.__avant !== true"),
      "the reloaded page",
    );
    await programme.attendrePage();
    await programme.demanderFermeture();
    expect(await programme.attendreFin()).toBe(0);
  });
});

describe("launch failures", () => {
  it("stops with 101 and the launch text when there is no display", () => {
    const dossier = mkdtempSync(join(tmpdir(), "velmor-e2e-"));
    try {
      const r = spawnSync(binaireVelmor, [], { env: environnementPropre(dossier), encoding: "utf8" });
      expect(r.status).toBe(101);
      expect(r.stderr).toMatch(/^erreur au lancement de Velmor: /);
    } finally {
      rmSync(dossier, { recursive: true, force: true });
    }
  });
});
