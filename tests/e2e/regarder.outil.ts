// Opens the real program on a data file at a window size, runs the page
// script given (to reach a screen), and writes a screenshot; see
// scripts/regarder.sh.
import { writeFileSync } from "node:fs";
import { it } from "vitest";
import { attendre, avecLeFichier, utiliserProgrammes } from "./programme";
import { taille } from "./donneesDeTest";

const programmes = utiliserProgrammes();

it("capture", async () => {
  const fichier = process.env.VELMOR_FICHIER;
  const sortie = process.env.VELMOR_CAPTURE ?? "capture.png";
  const [largeur, hauteur] = (process.env.VELMOR_TAILLE ?? "1320x860").split("x").map(Number);
  // The desktop's text scale, as GDK_DPI_SCALE gives it to the program.
  const echelle = Number(process.env.VELMOR_ECHELLE || "1");
  const p = await programmes.lancer(fichier ? avecLeFichier(fichier) : undefined, {
    env: echelle === 1 ? {} : { GDK_DPI_SCALE: String(echelle) },
  });
  await taille(p, largeur ?? 1320, hauteur ?? 860, echelle);
  await attendre(() => p.session.executer<boolean>("return !!document.querySelector('h1')"), "a screen title");
  const script = process.env.VELMOR_SCRIPT;
  if (script) {
    // The script may return a promise; its value is printed.
    const r = await p.session.executerAsync<unknown>(
      `const fin = arguments[arguments.length - 1];
       Promise.resolve((async () => { ${script} })()).then((v) => fin({ v }), (e) => fin({ e: String(e) }));`,
    );
    console.log(JSON.stringify(r));
  }
  // Two frames, so that what the script changed is painted.
  await p.session.executerAsync(
    "const fin = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(() => fin(null)));",
  );
  console.log(`titre : ${await p.session.executer<string>("return document.querySelector('h1')?.textContent ?? ''")}`);
  writeFileSync(sortie, await p.session.capturer());
  console.log(`capture : ${sortie}`);
});
