import { expect, it } from "vitest";
import { attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

it("draws the open application with the stylesheet and its five font faces", async () => {
  const programme = await programmes.lancer();
  await attendre(
    () =>
      programme.session.executer<boolean>(
        `const b = [...document.querySelectorAll("button")].find((x) => x.textContent === "Créer le velmor");
         if (!b) return false;
         setTimeout(() => b.click(), 0);
         return true;`,
      ),
    "the first-run screen",
  );
  await attendre(
    () => programme.session.executer<boolean>("return !!document.querySelector('header.barre')"),
    "the header",
  );

  const rendu = await programme.session.executerAsync<Record<string, unknown>>(
    `const fin = arguments[arguments.length - 1];
     (async () => {
       await document.fonts.ready;
       for (const f of ['700 16px "Bricolage Grotesque"', '16px "Familjen Grotesk"', '300 16px "DM Mono"',
                        '400 16px "DM Mono"', '500 16px "DM Mono"']) await document.fonts.load(f);
       const barre = getComputedStyle(document.querySelector("header.barre"));
       const titre = getComputedStyle(document.querySelector("h1"));
       return {
         barre: [barre.display, barre.alignItems, barre.flexWrap],
         titre: titre.fontFamily.split(",")[0],
         faces: [...document.fonts].map((f) => f.family.replaceAll('"', "") + " " + f.weight + " " + f.status).sort(),
       };
     })().then(fin, (e) => fin({ erreur: String(e) }));`,
  );
  expect(rendu).toEqual({
    barre: ["flex", "center", "wrap"],
    titre: '"Bricolage Grotesque"',
    faces: [
      "Bricolage Grotesque 200 800 loaded",
      "DM Mono 300 loaded",
      "DM Mono 400 loaded",
      "DM Mono 500 loaded",
      "Familjen Grotesk 400 700 loaded",
    ],
  });
});

it("fetches every font face of the stylesheet as it starts, before any text asks for one", async () => {
  const programme = await programmes.lancer();
  await attendre(
    () => programme.session.executer<boolean>("return !!document.querySelector('h1')"),
    "the first-run screen",
  );
  // The first-run screen uses neither the light nor the medium numbers face.
  const faces = await programme.session.executerAsync<string[]>(
    `const fin = arguments[arguments.length - 1];
     document.fonts.ready.then(() =>
       fin([...document.fonts].map((f) => f.family.replaceAll('"', "") + " " + f.weight + " " + f.status).sort()));`,
  );
  expect(faces).toEqual([
    "Bricolage Grotesque 200 800 loaded",
    "DM Mono 300 loaded",
    "DM Mono 400 loaded",
    "DM Mono 500 loaded",
    "Familjen Grotesk 400 700 loaded",
  ]);
});
