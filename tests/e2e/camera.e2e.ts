// The QR scan dialog with a camera, in the real window painted without a
// compositor: under automation the program's camera is WebKit's test device,
// whose moving picture stands in for a webcam.
import { PNG } from "pngjs";
import { expect, it } from "vitest";
import { cliquer, cliquerRail, ouvrirAvecUnCours } from "./donneesDeTest";
import { attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

it("shows the camera's moving picture in the scan dialog and waits for a code", async () => {
  const programme = await programmes.lancer();
  await ouvrirAvecUnCours(programme);
  await cliquerRail(programme, "Réglages");
  await attendre(() => cliquer(programme, "Scanner un QR du téléphone…"), "the scan button");
  await attendre(
    () => programme.session.executer<boolean>(`return document.body.textContent.includes("En attente d'un code…")`),
    "the camera running",
  );
  const premier = await attendre(
    () =>
      programme.session.executer<number | null>(
        `const v = document.querySelector("video"); return v && v.videoWidth > 0 ? v.currentTime : null;`,
      ),
    "the first frames",
  );
  await attendre(
    () =>
      programme.session.executer<boolean>(
        `return document.querySelector("video").currentTime > arguments[0] + 0.3`,
        premier,
      ),
    "the picture moving",
  );

  // The preview is drawn in the window: its area holds the test picture's
  // many colours, not the dialog's plain background.
  const cadre = await programme.session.executer<{ x: number; y: number; l: number; h: number }>(
    `const r = document.querySelector("video").getBoundingClientRect();
     return { x: Math.round(r.x * devicePixelRatio), y: Math.round(r.y * devicePixelRatio), l: Math.round(r.width * devicePixelRatio), h: Math.round(r.height * devicePixelRatio) };`,
  );
  const image = PNG.sync.read(await programme.session.capturer());
  const couleurs = new Set<number>();
  for (let y = cadre.y; y < cadre.y + cadre.h; y += 2)
    for (let x = cadre.x; x < cadre.x + cadre.l; x += 2) {
      const i = (y * image.width + x) * 4;
      couleurs.add((image.data[i]! << 16) | (image.data[i + 1]! << 8) | image.data[i + 2]!);
    }
  expect(couleurs.size).toBeGreaterThan(20);
  // The test picture is not a QR code: nothing is read, nothing is reported.
  expect(
    await programme.session.executer<string>(`return document.querySelector("p.note[aria-live]").textContent`),
  ).toBe("En attente d'un code…");
});
