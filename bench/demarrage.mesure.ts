// Prints, under Xvfb: launch to the moment the window shows its final
// picture, for the real program on a small year (its home screen with its
// data and fonts) and for a bare WebKitGTK page (its one line of text), each
// seen on the screen the same way (median of 7 alternating launches, both
// programs started directly, nothing attached); the memory of each once its
// picture has settled; beside them the bare page with compositing off, as
// the program's web view paints; then the median round trip of a small
// command; for each program, its memory process by process, when its window
// first shows (the host's own start) and when its first content shows; and,
// from launches of the program that a driver reads once its picture has
// settled, and of the bare page printing its own, where the start lands
// (navigation start, the start-up's reads answered, first frame, final
// picture). Figures only, no assertion.
// Run: npx vitest run --project mesures bench/demarrage.mesure.ts

import { spawn } from "node:child_process";
import type { ChildProcess } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { ouvrirAvecUnCours } from "../tests/e2e/donneesDeTest";
import {
  Affichage,
  Programme,
  attendre,
  avecLeFichier,
  binaireVelmor,
  dossiersDe,
  environnementPropre,
  portLibre,
} from "../tests/e2e/programme";
import { SessionWebDriver } from "../tests/e2e/webdriver";
import type { DossiersProgramme } from "../tests/e2e/programme";
import { mediane } from "./mediane";
import { memoireDesProcessus, type Memoire } from "./memoire";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "..");
const pageNue = process.env.VELMOR_PAGE_NUE ?? join(racine, "build/bench/velmor_page_nue");
const observateur = join(racine, "build/bench/velmor_observateur_ecran");

// Launches of each kind; fewer for a quick look (VELMOR_TOURS=3).
const tours = Number(process.env.VELMOR_TOURS ?? 7);

// The window's picture counts as final once it has not changed for this long.
const calme = 1500;

interface Lancement {
  // Launch to the last change of the window's picture.
  ecran: number;
  // Launch to the window's first picture (plain), then to its first content.
  fenetre: number;
  contenu: number;
  memoire: Memoire;
  // Launch to each step the page recorded, when read back.
  etapes?: Etapes;
}

interface Etapes {
  navigation: number;
  // The page's document received; its entry script running (its imports
  // evaluated). The page's own files are not in its resource timings.
  document: number | null;
  script: number | null;
  lectures: number | null;
  premiereImage: number | null;
}

// What the page recorded, on its own clock from navigation start.
const scriptEtapes = `const t = (n) => performance.getEntriesByName(n)[0]?.startTime ?? null;
  const doc = performance.getEntriesByType("navigation")[0];
  return { origine: performance.timeOrigin, document: doc ? doc.responseEnd : null,
           script: t("velmor:script"), lectures: t("velmor:lectures"),
           image: t("first-contentful-paint") ?? t("first-paint") };`;

// Attaches a driver to the program's inspector once its picture has settled:
// nothing reads the page while it starts.
async function lireEtapes(inspecteur: number, env: NodeJS.ProcessEnv, lanceA: number): Promise<Etapes> {
  const port = await portLibre();
  const pilote = spawn("WebKitWebDriver", [`--port=${port}`, `--target=127.0.0.1:${inspecteur}`], {
    env,
    stdio: "ignore",
  });
  try {
    const session = await attendre(() => SessionWebDriver.ouvrir(port, {}, 30_000), "a WebDriver session", 30_000);
    const lu = await session.executer<{
      origine: number;
      document: number | null;
      script: number | null;
      lectures: number | null;
      image: number | null;
    }>(scriptEtapes);
    await session.fermer().catch(() => undefined);
    const depuisLancement = (t: number | null) => (t === null ? null : lu.origine + t - lanceA);
    return {
      navigation: lu.origine - lanceA,
      document: depuisLancement(lu.document),
      script: depuisLancement(lu.script),
      lectures: depuisLancement(lu.lectures),
      premiereImage: depuisLancement(lu.image),
    };
  } finally {
    pilote.kill();
  }
}

// The watcher could not reach the display (seen under load, a moment before
// the display answers again).
class EcranInjoignable extends Error {}

interface Demande {
  affichage: string;
  binaire: string;
  preparer?: (d: DossiersProgramme) => void;
  envEnPlus?: Record<string, string>;
  // Started open to a driver, which reads the page's steps at the end.
  relire?: boolean;
  // The bare page prints its steps itself.
  etapesImprimees?: boolean;
}

async function lancerEtRegarder(demande: Demande): Promise<Lancement> {
  for (let essai = 1; ; essai++) {
    try {
      return await lancerEtRegarderUneFois(demande);
    } catch (e) {
      if (!(e instanceof EcranInjoignable) || essai === 3) throw e;
      console.error(`watching the screen again: ${e.message}`);
    }
  }
}

// Starts a program with its own HOME and watches the window's region (both
// programs open at the top left corner, 1320×860) until its picture settles.
async function lancerEtRegarderUneFois({
  affichage,
  binaire,
  preparer,
  envEnPlus,
  relire,
  etapesImprimees,
}: Demande): Promise<Lancement> {
  const dossier = mkdtempSync(join(tmpdir(), "velmor-demarrage-"));
  const env = { ...environnementPropre(dossier, affichage), ...envEnPlus };
  const inspecteur = relire ? await portLibre() : null;
  if (inspecteur !== null) env.WEBKIT_INSPECTOR_SERVER = `127.0.0.1:${inspecteur}`;
  for (const d of [env.XDG_DATA_HOME!, env.XDG_CONFIG_HOME!, env.XDG_CACHE_HOME!, env.XDG_RUNTIME_DIR!])
    mkdirSync(d, { recursive: true, mode: 0o700 });
  preparer?.(dossiersDe(dossier));
  // Its own HOME-less environment keeps it out of the program's memory.
  const oeil = spawn(observateur, ["0", "0", "1320", "860"], {
    env: { PATH: process.env.PATH, DISPLAY: affichage },
    stdio: ["ignore", "pipe", "inherit"],
  });
  const lignes = createInterface({ input: oeil.stdout! });
  const changements: { t: number; contenu: number }[] = [];
  let programme: ChildProcess | null = null;
  try {
    await new Promise<void>((ok, ko) => {
      oeil.on("exit", (code) => ko(new EcranInjoignable(`the screen watcher ended (${code})`)));
      lignes.on("line", (ligne) => {
        if (ligne === "ready") return ok();
        const [t, , contenu] = ligne.split(" ").map(Number);
        changements.push({ t: t!, contenu: contenu! });
      });
    });
    const lanceA = Date.now();
    if (etapesImprimees) env.VELMOR_PAGE_NUE_ETAPES = "1";
    programme = spawn(binaire, relire ? ["--automation"] : [], {
      env,
      stdio: ["ignore", etapesImprimees ? "pipe" : "ignore", "ignore"],
    });
    let imprimees: Etapes | undefined;
    if (etapesImprimees)
      createInterface({ input: programme.stdout! }).on("line", (ligne) => {
        const [mot, origine, image] = ligne.split(" ");
        if (mot !== "etapes") return;
        const depart = Number(origine);
        imprimees = {
          navigation: depart - lanceA,
          document: null,
          script: null,
          lectures: null,
          premiereImage: Number(image) < 0 ? null : depart + Number(image) - lanceA,
        };
      });
    const limite = lanceA + 30_000;
    for (;;) {
      await new Promise((ok) => setTimeout(ok, 50));
      const dernier = changements[changements.length - 1];
      if (dernier && dernier.contenu > 0 && Date.now() - dernier.t >= calme) break;
      if (Date.now() > limite) throw new Error(`${binaire}: the window never settled on a picture`);
    }
    const memoire = memoireDesProcessus(env.HOME!);
    const etapes = inspecteur === null ? imprimees : await lireEtapes(inspecteur, env, lanceA);
    if (etapesImprimees && !etapes) throw new Error(`${binaire}: no steps printed`);
    const premierContenu = changements.find((c) => c.contenu > 0)!;
    return {
      ecran: changements[changements.length - 1]!.t - lanceA,
      fenetre: changements[0]!.t - lanceA,
      contenu: premierContenu.t - lanceA,
      memoire,
      etapes,
    };
  } finally {
    oeil.kill();
    if (programme) {
      const fin = new Promise((ok) => programme!.on("exit", ok));
      programme.kill();
      await fin;
    }
    rmSync(dossier, { recursive: true, force: true });
  }
}

let affichage: Affichage;
let annee = "";
beforeAll(async () => {
  affichage = await Affichage.demarrer();
  // A small year made once through the program's own first run.
  annee = mkdtempSync(join(tmpdir(), "velmor-annee-"));
  const p = await Programme.lancer(affichage);
  await ouvrirAvecUnCours(p);
  for (const f of ["velmor.db", "velmor.db-wal"]) {
    const source = join(p.dossiers.application, f);
    if (existsSync(source)) copyFileSync(source, join(annee, f));
  }
  await p.arreter();
}, 120000);
afterAll(() => {
  affichage?.arreter();
  if (annee) rmSync(annee, { recursive: true, force: true });
});

const placerAnnee = (d: DossiersProgramme) => avecLeFichier(join(annee, "velmor.db"))(d);

it("measures the start and the command round trip", async () => {
  const velmors: Lancement[] = [];
  const nus: Lancement[] = [];
  const nusSansComposition: Lancement[] = [];
  const relus: Lancement[] = [];
  const nusRelus: Lancement[] = [];
  for (let i = 0; i < tours; i++) {
    velmors.push(await lancerEtRegarder({ affichage: affichage.nom, binaire: binaireVelmor, preparer: placerAnnee }));
    nus.push(await lancerEtRegarder({ affichage: affichage.nom, binaire: pageNue }));
    nusSansComposition.push(
      await lancerEtRegarder({
        affichage: affichage.nom,
        binaire: pageNue,
        envEnPlus: { WEBKIT_DISABLE_COMPOSITING_MODE: "1" },
      }),
    );
    relus.push(
      await lancerEtRegarder({ affichage: affichage.nom, binaire: binaireVelmor, preparer: placerAnnee, relire: true }),
    );
    nusRelus.push(
      await lancerEtRegarder({
        affichage: affichage.nom,
        binaire: pageNue,
        envEnPlus: { WEBKIT_DISABLE_COMPOSITING_MODE: "1" },
        etapesImprimees: true,
      }),
    );
  }

  const programme = await Programme.lancer(affichage, placerAnnee);
  const allers = await programme.session.executerAsync<number[]>(
    `const fin = arguments[arguments.length - 1];
     (async () => {
       const pont = window.__VELMOR_PONT__;
       // The page's clock is coarse: time runs of 100 calls.
       const d = [];
       for (let serie = 0; serie < 10; serie++) {
         const t = performance.now();
         for (let k = 0; k < 100; k++) {
           await pont.envoyer("plugin:path|join", { paths: ["/a", "b"] }).catch(() => undefined);
         }
         d.push((performance.now() - t) / 100);
       }
       return d;
     })().then(fin);`,
  );
  await programme.arreter();

  const liste = (l: Lancement[]) => l.map((d) => d.ecran.toFixed(0)).join(", ");
  const ecran = (l: Lancement[]) => mediane(l.map((d) => d.ecran));
  const pss = (l: Lancement[]) => mediane(l.map((d) => d.memoire.pssMo));
  const rss = (l: Lancement[]) => mediane(l.map((d) => d.memoire.rssMo));
  const ms = (v: number) => `${v.toFixed(0)} ms`;
  // Median PSS of each process, the program's own first.
  const parProcessus = (l: Lancement[]) =>
    Object.keys(l[0]!.memoire.pssParProcessus)
      .map((nom) => `${nom} ${mediane(l.map((d) => d.memoire.pssParProcessus[nom] ?? 0)).toFixed(0)}`)
      .join(", ");
  const ligne = (nom: string, l: Lancement[]) =>
    `${nom}: final picture median ${ecran(l).toFixed(0)} ms (${liste(l)}); ` +
    `window shown ${ms(mediane(l.map((d) => d.fenetre)))}, first content ${ms(mediane(l.map((d) => d.contenu)))}; ` +
    `memory RSS ${rss(l).toFixed(0)} MB, PSS ${pss(l).toFixed(0)} MB (${parProcessus(l)})`;
  console.log(ligne("Velmor, home screen", velmors));
  console.log(ligne("bare WebKitGTK page", nus));
  console.log(ligne("bare page, compositing off", nusSansComposition));
  console.log(
    `Velmor/bare page: start ${(ecran(velmors) / ecran(nus)).toFixed(2)}, memory (PSS) ${(pss(velmors) / pss(nus)).toFixed(2)}; ` +
      `Velmor/bare page with compositing off: start ${(ecran(velmors) / ecran(nusSansComposition)).toFixed(2)}, memory ${(pss(velmors) / pss(nusSansComposition)).toFixed(2)}`,
  );
  const etape = (l: Lancement[], f: (e: Etapes) => number | null) => {
    const t = l.map((d) => f(d.etapes!)).filter((v): v is number => v !== null);
    return t.length === 0 ? "not recorded" : ms(mediane(t));
  };
  console.log(
    `Velmor's start, read back from ${relus.length} other launches (medians from launch): ` +
      `navigation start ${etape(relus, (e) => e.navigation)}, document received ${etape(relus, (e) => e.document)}, ` +
      `entry script running ${etape(relus, (e) => e.script)}, ` +
      `start-up reads answered ${etape(relus, (e) => e.lectures)}, ` +
      `first frame ${etape(relus, (e) => e.premiereImage)}, final picture ${ecran(relus).toFixed(0)} ms (${liste(relus)})`,
  );
  console.log(
    `bare page with compositing off, from ${nusRelus.length} other launches printing their steps: ` +
      `navigation start ${etape(nusRelus, (e) => e.navigation)}, first frame ${etape(nusRelus, (e) => e.premiereImage)}, ` +
      `final picture ${ecran(nusRelus).toFixed(0)} ms (${liste(nusRelus)})`,
  );
  console.log(`small command round trip: median ${mediane(allers).toFixed(3)} ms (10 runs of 100 sequential calls)`);
}, 600000);
