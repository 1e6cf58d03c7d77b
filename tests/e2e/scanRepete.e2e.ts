// The scan dialog opened again and again on WebKit's test camera, as a
// teacher does after each class: an image decoded, a pack completed, a plain
// cancel, in turn. After each closing the page must answer at once and the
// camera must be let go.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import { pixelsQR, pngDe } from "../../interface/test/mobile/imagesQRDeTest";
import { cliquer, cliquerRail, ouvrirAvecUnCours } from "./donneesDeTest";
import { attendre, utiliserProgrammes, type Programme } from "./programme";

const programmes = utiliserProgrammes();
const ouvertures = Number(process.env.VELMOR_OUVERTURES ?? 100);

// Every stream the page is given, kept for the test to look at its tracks.
// On the prototype: the page's mediaDevices object may be collected and made
// again, without what was set on it.
const suivreLesFlux = `
  if (!window.__fluxScan) {
    window.__fluxScan = [];
    const demander = MediaDevices.prototype.getUserMedia;
    MediaDevices.prototype.getUserMedia = async function (c) {
      const flux = await demander.call(this, c);
      window.__fluxScan.push(flux);
      return flux;
    };
  }
  return true;`;

const etatCamera = `
  const pistes = window.__fluxScan.flatMap((f) => f.getTracks());
  const video = document.querySelector("video");
  return {
    vives: pistes.filter((p) => p.readyState === "live").length,
    video: video !== null,
    dialogue: !!document.querySelector('[role="dialog"]'),
  };`;

const progression = (p: Programme) =>
  p.session.executer<string | null>(`return document.querySelector("p.note[aria-live]")?.textContent ?? null`);

// The page still answers a script (a frozen page never does); gives the
// time it took, for the figures printed at the end.
async function tempsDeReponse(p: Programme, apres: string): Promise<number> {
  const debut = Date.now();
  const reponse = await attendre(() => p.session.executer<number>("return 41 + 1"), `an answer after ${apres}`);
  expect(reponse).toBe(42);
  return Date.now() - debut;
}

const resume = (ms: number[]) => {
  const tries = [...ms].sort((a, b) => a - b);
  return `median ${tries[Math.floor(tries.length / 2)]} ms, longest ${tries[tries.length - 1]} ms`;
};

// A failed wait says what the dialog showed.
async function attendreDansLeDialogue(
  p: Programme,
  condition: () => Promise<boolean>,
  description: string,
): Promise<void> {
  await attendre(condition, description).catch(async (e: unknown) => {
    const texte = await p.session.executer<string>(
      `return document.querySelector('[role="dialog"]')?.textContent ?? "no dialog"`,
    );
    throw new Error(`${String(e)} (the dialog reads: ${texte})`);
  });
}

async function ouvrir(p: Programme, apres: string): Promise<void> {
  await attendre(() => cliquer(p, "Scanner un QR du téléphone…"), "the scan button");
  await attendreDansLeDialogue(
    p,
    async () => (await progression(p)) === "En attente d'un code…",
    `the camera running at ${apres}`,
  );
}

async function decoder(p: Programme, image: string, attendu: string, apres: string): Promise<void> {
  p.repondreDialogues(image);
  await attendre(() => cliquer(p, "Décoder depuis une image…"), "the image button");
  await attendreDansLeDialogue(
    p,
    async () => (await progression(p)) === attendu,
    `the progress "${attendu}" at ${apres}`,
  );
}

it("opens the scan dialog a hundred times and lets the camera go after each", async () => {
  const p = await programmes.lancer();
  await ouvrirAvecUnCours(p);
  await cliquerRail(p, "Réglages");
  await attendre(() => p.session.executer<boolean>(suivreLesFlux), "the streams followed");
  // Two chunks of a pack that is not a session pack: completing it hands the
  // bytes over, and the settings screen says it cannot read them, staying put.
  const images = ["VQR1|essai|1|2|QUJD", "VQR1|essai|2|2|REVG"].map((texte, i) => {
    const chemin = join(p.dossiers.home, `code-${i + 1}.png`);
    writeFileSync(chemin, pngDe(pixelsQR(texte)));
    return chemin;
  });

  const debut = Date.now();
  const reponses: number[] = [];
  const arrets: number[] = [];
  for (let n = 1; n <= ouvertures; n++) {
    const cas = ["une image", "un pack complet", "une annulation"][n % 3]!;
    const apres = `opening ${n} (${cas})`;
    await ouvrir(p, apres);
    if (cas === "une image") {
      await decoder(p, images[0]!, "1/2 codes lu — présentez le suivant.", apres);
      await attendre(() => cliquer(p, "Annuler"), "the cancel button");
    } else if (cas === "un pack complet") {
      await decoder(p, images[1]!, "1/2 codes lu — présentez le suivant.", apres);
      p.repondreDialogues(images[0]!);
      await attendre(() => cliquer(p, "Décoder depuis une image…"), "the image button");
    } else {
      // Cancelled as soon as the picture moves.
      await attendre(
        () =>
          p.session.executer<boolean>(`const v = document.querySelector("video"); return !!v && v.currentTime > 0;`),
        "the picture",
      );
      await attendre(() => cliquer(p, "Annuler"), "the cancel button");
    }
    reponses.push(await tempsDeReponse(p, apres));
    // The tracks stop once the video has let the stream go: a moment.
    const avantArret = Date.now();
    await attendre(async () => {
      const e = await p.session.executer<{ vives: number; video: boolean; dialogue: boolean }>(etatCamera);
      return !e.dialogue && !e.video && e.vives === 0;
    }, `the camera stopped after ${apres}`);
    arrets.push(Date.now() - avantArret);
    if (cas === "un pack complet") {
      await attendre(
        () =>
          p.session.executer<boolean>(
            `return document.body.textContent.includes("Ce fichier n'est pas un pack de séance lisible.")`,
          ),
        `the pack handed over at ${apres}`,
      );
    }
  }
  process.stderr.write(
    `${ouvertures} openings in ${Math.round((Date.now() - debut) / 1000)} s; ` +
      `the page's answer after each: ${resume(reponses)}; the camera stopped after: ${resume(arrets)}\n`,
  );
  expect(await p.session.executer<number>("return window.__fluxScan.length")).toBe(ouvertures);
}, 600_000);
