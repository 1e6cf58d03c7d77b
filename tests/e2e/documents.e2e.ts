// The PDF writer inside the real window, under the page's security policy:
// the writer and a class log are bundled as the interface bundles them, run
// in the page, and must render without eval, symbols in the second face.

import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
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
    `import { pdfEnOctets } from "${documents}/pdfEnOctets.ts";
     import { pdfVelmor } from "${documents}/pdfVelmor.ts";
     import { coursTest, etablissementTest, seanceTest } from "${aides}/coursDeTest.ts";
     import { optionsExportDefaut } from "${documents}/piecesDocument.ts";
     (window as unknown as Record<string, unknown>).__rendrePdf = async () => {
       const donnees = coursTest({ seances: [seanceTest("s1", "2025-10-06", { contenu: "Tri fusion \\u00b7 r\\u00e9cursivit\\u00e9 \\u2200 x \\u2208 \\u2115 \\u0645\\u062d\\u0645\\u062f" })] });
       const octets = await pdfEnOctets(pdfVelmor(donnees, etablissementTest(), { ...optionsExportDefaut }));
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
