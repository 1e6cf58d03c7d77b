// The PDF writer inside the real window, under the page's security policy:
// the writer and a class log are bundled as the interface bundles them, run
// in the page, and must render without eval, symbols in the second face.
// The program's own PDF worker, driven by the page's worker keeper: kept
// from one document to the next, and a worker that fails gives a failed
// document, the next one a new worker.

import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import type { Rollup } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { policesDejaVu } from "../../interface/policesDejaVu";
import { utiliserProgrammes } from "./programme";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "../..");
const documents = join(racine, "interface/documents");
const aides = join(racine, "interface/test/documents");
const programmes = utiliserProgrammes();
let code = "";
let dossier = "";

beforeAll(async () => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-pdf-"));
  const entree = join(dossier, "entree.ts");
  writeFileSync(
    entree,
    `import { pdfDe } from "${documents}/pdfEnOctets.ts";
     import { pdfVelmor } from "${documents}/pdfVelmor.ts";
     import { coursTest, etablissementTest, seanceTest } from "${aides}/coursDeTest.ts";
     import { optionsExportDefaut } from "${documents}/piecesDocument.ts";
     import { ServicePdf } from "${documents}/rendrePdf.ts";
     const w = window as unknown as Record<string, unknown>;
     // The worker's script as the next start finds it (the program's own, or one it does not serve).
     w.__cheminTravailleur = "";
     let lances = 0;
     const nouveau = () =>
       new ServicePdf({
         demarrer: () => {
           lances += 1;
           return new Worker(w.__cheminTravailleur as string, { type: "module" });
         },
       });
     let service = nouveau();
     w.__travailleur = {
       actif: () => service.actif,
       lances: () => lances,
       // A page loaded anew, as far as its worker keeper goes.
       neuf: () => (service = nouveau()),
       rendre: () =>
         service.rendre({
           genre: "velmor",
           donnees: coursTest({ seances: [seanceTest("s1", "2025-10-06", { contenu: "Tri fusion" })] }),
           resultats: new Map(),
           etablissement: etablissementTest(),
           options: { ...optionsExportDefaut },
           ids: [],
         }).then((o) => String.fromCharCode(...o.subarray(0, 5)), (e) => "échec : " + e.message),
     };
     w.__rendrePdf = async () => {
       const donnees = coursTest({ seances: [seanceTest("s1", "2025-10-06", { contenu: "Tri fusion \\u00b7 r\\u00e9cursivit\\u00e9 \\u2200 x \\u2208 \\u2115 \\u0645\\u062d\\u0645\\u062f" })] });
       const octets = await pdfDe(() => pdfVelmor(donnees, etablissementTest(), { ...optionsExportDefaut }));
       return {
         debut: String.fromCharCode(...octets.subarray(0, 8)),
         fin: String.fromCharCode(...octets.subarray(-6)).trim(),
         secondeFace: new TextDecoder("latin1").decode(octets).includes("+DejaVuSans"),
       };
     };`,
  );
  const sortie = (await build({
    configFile: false,
    root: racine,
    logLevel: "silent",
    plugins: [policesDejaVu()],
    // The worker keeper's module names the PDF worker, built on its own.
    worker: { format: "es", plugins: () => [policesDejaVu()] },
    build: {
      write: false,
      target: "safari16",
      minify: false,
      rollupOptions: { input: entree, output: { format: "iife", inlineDynamicImports: true } },
    },
  })) as Rollup.RollupOutput;
  code = sortie.output.find((o): o is Rollup.OutputChunk => o.type === "chunk")?.code ?? "";
}, 120_000);

afterAll(() => rmSync(dossier, { recursive: true, force: true }));

describe("PDF in the window", () => {
  it("renders a class log under the policy, which refuses eval to the same code", async () => {
    const programme = await programmes.lancer();
    await programme.session.executer(code);
    const resultat = await programme.session.executerAsync<Record<string, unknown>>(
      `const fin = arguments[arguments.length - 1];
       let evalRefuse = false;
       try { Function("return 1")(); } catch (e) { evalRefuse = e instanceof EvalError; }
       window.__rendrePdf().then((r) => fin({ evalRefuse, ...r }), (e) => fin({ evalRefuse, erreur: String(e) }));`,
    );
    expect(resultat).toEqual({ evalRefuse: true, debut: "%PDF-1.3", fin: "%%EOF", secondeFace: true });
  });
});

describe("the program's PDF worker", () => {
  it("is kept from one document to the next; a worker that fails gives a failed document, the next one a new worker", async () => {
    const travailleur = readdirSync(join(racine, "dist/assets")).find((f) => /^travailPdf-.*\.js$/.test(f));
    expect(travailleur).toBeDefined();
    const programme = await programmes.lancer();
    await programme.session.executer(code);
    const rendre = () =>
      programme.session.executerAsync<string>(
        `const fin = arguments[arguments.length - 1]; window.__travailleur.rendre().then(fin);`,
      );
    const actif = () => programme.session.executer<boolean>("return window.__travailleur.actif()");
    const prendre = (chemin: string) => programme.session.executer("window.__cheminTravailleur = arguments[0]", chemin);
    const lances = () => programme.session.executer<number>("return window.__travailleur.lances()");

    await prendre(`/assets/${travailleur}`);
    expect(await rendre()).toBe("%PDF-");
    expect(await rendre()).toBe("%PDF-");
    expect([await actif(), await lances()]).toEqual([true, 1]);

    // A script the program does not serve, in a new keeper: the worker
    // fails as it starts, and the document with it.
    await programme.session.executer("window.__travailleur.neuf()");
    await prendre("/assets/absent.js");
    expect(await rendre()).toMatch(/^échec : le moteur de rendu des PDF s'est arrêté/);
    expect([await actif(), await lances()]).toEqual([false, 2]);
    await prendre(`/assets/${travailleur}`);
    expect(await rendre()).toBe("%PDF-");
    expect([await actif(), await lances()]).toEqual([true, 3]);
  });
});
