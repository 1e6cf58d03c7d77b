// An empty date field in the real web view: WebKit draws a grey date in it
// (today's), which reads as a value; the page shows the field empty instead,
// and keeps in view a date being typed.
import { PNG } from "pngjs";
import { expect, it } from "vitest";
import { cliquer, ouvrirAvecUnCours, ouvrirOngletDuCours } from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();

const champ = (nom: string) => `input[aria-label="${nom}"]`;

// The number of colours inside the field, its border and padding left out:
// 1 for an empty field, more as soon as any figure is drawn.
async function couleursDans(p: Programme, nom: string): Promise<number> {
  const cadre = await p.session.executer<{ x: number; y: number; l: number; h: number }>(
    `const r = document.querySelector(arguments[0]).getBoundingClientRect();
     const k = devicePixelRatio;
     return { x: Math.round((r.x + 6) * k), y: Math.round((r.y + 6) * k), l: Math.round((r.width - 12) * k), h: Math.round((r.height - 12) * k) };`,
    champ(nom),
  );
  // The screenshot waits for the next paint: a pixel in a corner keeps
  // changing meanwhile, so that a still page paints too.
  await p.session.executer(
    `const t = document.createElement("div");
     t.id = "peinture";
     t.style.cssText = "position: fixed; left: 0; top: 0; width: 1px; height: 1px; pointer-events: none";
     document.body.append(t);
     let n = 0;
     const tour = () => {
       if (!t.isConnected) return;
       t.style.background = n++ % 2 ? "#000" : "#fff";
       requestAnimationFrame(tour);
     };
     tour();`,
  );
  const image = PNG.sync.read(await p.session.capturer());
  await p.session.executer(`document.getElementById("peinture").remove()`);
  const couleurs = new Set<number>();
  for (let y = cadre.y; y < cadre.y + cadre.h; y++)
    for (let x = cadre.x; x < cadre.x + cadre.l; x++) {
      const i = (y * image.width + x) * 4;
      couleurs.add((image.data[i]! << 16) | (image.data[i + 1]! << 8) | image.data[i + 2]!);
    }
  return couleurs.size;
}

const quitter = (p: Programme) => p.session.executer("document.activeElement?.blur()");

it("an empty due date looks empty; a date being typed, or typed, shows", async () => {
  const p = await programmes.lancer();
  await ouvrirAvecUnCours(p);
  await ouvrirOngletDuCours(p, "Velmor de texte");
  await attendre(() => cliquer(p, "Nouvelle séance"), "the new session button");
  await attendre(
    () => p.session.executer<boolean>("return !!document.querySelector(arguments[0])", champ("Échéance")),
    "the session form",
  );
  await p.session.executer(
    "document.querySelector(arguments[0]).scrollIntoView({ block: 'center' })",
    champ("Échéance"),
  );

  expect(await couleursDans(p, "Échéance")).toBe(1);
  // The session's own date, filled in, is drawn by the same measure.
  expect(await couleursDans(p, "Date")).toBeGreaterThan(1);

  // Half a date, the field left: the typed day stays in view.
  await p.session.saisir(champ("Échéance"), "23");
  await quitter(p);
  expect(await couleursDans(p, "Échéance")).toBeGreaterThan(1);

  // Each part of the date, then the arrow to the next one.
  await p.session.saisir(champ("Échéance"), `23${Touches.droite}12${Touches.droite}2026`, true);
  await attendre(
    () =>
      p.session.executer<boolean>(
        "return document.querySelector(arguments[0]).value === '2026-12-23'",
        champ("Échéance"),
      ),
    "the due date typed",
  );
  await quitter(p);
  expect(await couleursDans(p, "Échéance")).toBeGreaterThan(1);
});
