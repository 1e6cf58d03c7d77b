// @vitest-environment jsdom
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { decoderPack, encoderPack } from "@velmor/core/packs";
import type { PackSeance } from "@velmor/core/packs";
import { utiliserPilote } from "../test/pilote";
import { DialogueScanQR } from "./DialogueScanQR";
import { CameraDeTest } from "../test/mobile/CameraDeTest";
import { codeDePng, pixelsQR, pixelsUnis, pngDe } from "../test/mobile/imagesQRDeTest";
import { plateformeNavigateur, remplacerPlateformeScan } from "./plateformeScan";
import type { Pixels } from "./lectureQR";
import type { PlateformeScan } from "./plateformeScan";

const pilote = utiliserPilote();

const avisRefus =
  "Webcam indisponible ou accès refusé. Utilisez « Décoder depuis une image » (capture d'écran ou photo du code), ou le fichier .pack classique.";

function ouvrir(plateforme: PlateformeScan | null) {
  remplacerPlateformeScan(plateforme);
  const packs: Uint8Array[] = [];
  const fermetures: string[] = [];
  const rendu = render(
    <DialogueScanQR onPack={(octets) => packs.push(octets)} onFermer={() => fermetures.push("fermer")} />,
  );
  const progression = () => rendu.container.querySelector("p[aria-live='polite']")?.textContent;
  return { packs, fermetures, progression, ...rendu };
}

async function cameraActive() {
  const camera = new CameraDeTest();
  const dialogue = ouvrir(camera);
  camera.accorderAcces();
  await screen.findByText("En attente d'un code…");
  return { camera, ...dialogue };
}

const fragment = (id: string, index: number, total: number, donnees: string) =>
  `VQR1|${id}|${index}|${total}|${donnees}`;

afterEach(() => {
  cleanup();
  remplacerPlateformeScan(null);
  Reflect.deleteProperty(navigator, "mediaDevices");
});

describe("DialogueScanQR, camera", () => {
  it("shows the title, the subtitle and the two buttons, and closes on Annuler and on Escape", async () => {
    const { fermetures } = ouvrir(new CameraDeTest());
    expect(screen.getByRole("dialog", { name: "Scanner un QR du téléphone" })).toBeTruthy();
    expect(screen.getByText("Présentez chaque code à la webcam — l'ordre n'a pas d'importance.")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Décoder depuis une image…" }).className).toBe("b sec");
    await userEvent.click(screen.getByRole("button", { name: "Annuler" }));
    await userEvent.keyboard("{Escape}");
    expect(fermetures).toEqual(["fermer", "fermer"]);
  });

  it("shows the video and no progress while the camera is asked for", () => {
    const { container, progression } = ouvrir(new CameraDeTest());
    expect(container.querySelector("video")).not.toBeNull();
    expect(progression()).toBe("");
    expect(screen.queryByText(avisRefus)).toBeNull();
  });

  const sansCamera = () => null;
  const contraintesRefusees = () => {
    Object.defineProperty(navigator, "mediaDevices", {
      configurable: true,
      value: { getUserMedia: () => Promise.reject(new DOMException("Invalid constraint", "OverconstrainedError")) },
    });
    return null;
  };
  const accesRefuse = () => {
    const camera = new CameraDeTest();
    camera.refuserAcces();
    return camera;
  };
  it.each([
    ["the page has no camera access", sansCamera],
    ["no camera meets the constraints", contraintesRefusees],
    ["access is refused", accesRefuse],
  ])("shows the refusal notice, without video or progress, when %s", async (_cas, plateforme) => {
    const { container, progression } = ouvrir(plateforme());
    await screen.findByText(avisRefus);
    expect(container.querySelector("video")).toBeNull();
    expect(progression()).toBe("");
  });

  it("asks for the user-facing camera at VGA width and ten frames a second, all as preferences, video only", async () => {
    const demandes: unknown[] = [];
    Object.defineProperty(navigator, "mediaDevices", {
      configurable: true,
      value: {
        getUserMedia: (contraintes: unknown) => {
          demandes.push(contraintes);
          return new Promise(() => undefined);
        },
      },
    });
    ouvrir(null);
    await waitFor(() =>
      expect(demandes).toEqual([
        { video: { facingMode: "user", width: { ideal: 640 }, frameRate: { ideal: 10 } }, audio: false },
      ]),
    );
  });

  it("plays the stream in the dialog's video and waits for a code", async () => {
    const { camera, container } = await cameraActive();
    expect(camera.videoBranchee).toBe(container.querySelector("video"));
    expect(camera.demandesImage).toBe(1);
  });

  it("stops the frame loop when the dialog goes away, hands the video over while it is still in the page, then stops every track", async () => {
    const { camera, unmount } = await cameraActive();
    unmount();
    expect(camera.demandesImage).toBe(0);
    await waitFor(() => expect(camera.pistesArretees).toBe(true));
    expect(camera.journal).toEqual(["vidéo rendue dans la page", "piste arrêtée", "piste arrêtée"]);
    expect(camera.videoBranchee).toBeNull();
  });

  it("asks for the camera again only once the previous opening's camera is let go", async () => {
    const premiere = new CameraDeTest();
    premiere.debranchementLent = true;
    const { unmount } = ouvrir(premiere);
    premiere.accorderAcces();
    await screen.findByText("En attente d'un code…");
    unmount();

    const seconde = new CameraDeTest();
    ouvrir(seconde);
    seconde.accorderAcces();
    // Still ending (its video handed over, the hand-over held): its tracks
    // are live, and nothing asks for the camera.
    await waitFor(() => expect(premiere.journal).toEqual(["vidéo rendue dans la page"]));
    await act(() => Promise.resolve());
    expect(premiere.pistesArretees).toBe(false);
    expect(seconde.demandesCamera).toBe(0);

    premiere.finirDebranchement();
    await screen.findByText("En attente d'un code…");
    expect(premiere.pistesArretees).toBe(true);
    expect(seconde.demandesCamera).toBe(1);
  });

  it("stops every track of a stream granted after the dialog went away", async () => {
    const camera = new CameraDeTest();
    const { unmount } = ouvrir(camera);
    await waitFor(() => expect(camera.demandesCamera).toBe(1));
    unmount();
    camera.accorderAcces();
    await waitFor(() => expect(camera.pistesArretees).toBe(true));
    expect(camera.demandesImage).toBe(0);
  });

  it("joins the chunks read by the camera in any order and hands the pack over once", async () => {
    const pack: PackSeance = {
      type: "velmor.seance",
      version: 1,
      packId: "c0ffee00-1111-4222-8333-444455556666",
      coursId: 3,
      matiere: "Mécanique",
      date: "2025-12-01",
      heureDebut: "10:15",
      heureFin: "12:15",
      presences: [{ etudiantId: 5, statut: "retard" }],
      evenements: [],
    };
    const octets = await encoderPack(pack);
    const tiers = Math.ceil(octets.length / 3);
    const base64 = (i: number) => btoa(String.fromCharCode(...octets.subarray(i * tiers, (i + 1) * tiers)));
    const [c1, c2, c3] = [0, 1, 2].map((i) => fragment("c0ffee00", i + 1, 3, base64(i))) as [string, string, string];
    const { camera, packs, progression } = await cameraActive();

    const etapes: [Pixels, string][] = [
      [pixelsUnis(64, 48, 128), "En attente d'un code…"],
      [pixelsQR("https://exemple.fr"), "En attente d'un code…"],
      [pixelsQR(c3), "1/3 codes lu — présentez le suivant."],
      [pixelsQR(c3), "1/3 codes lu — présentez le suivant."],
      [pixelsQR(fragment("autre", 2, 3, "QQ==")), "1/3 codes lu — présentez le suivant."],
      [pixelsQR(c1), "2/3 codes lus — présentez le suivant."],
      [pixelsQR(c2), "3/3 codes lus"],
      [pixelsQR(fragment("suivant", 1, 1, "QQ==")), "3/3 codes lus"],
    ];
    for (const [image, attendu] of etapes) {
      camera.montrer(image);
      expect(progression()).toBe(attendu);
    }
    expect(packs).toHaveLength(1);
    expect(await decoderPack(packs[0] as Uint8Array)).toEqual(pack);
  });

  it("leaves the index of a chunk with bad data missing until another text fills it", async () => {
    const { camera, packs, progression } = await cameraActive();
    camera.montrer(pixelsQR(fragment("p", 1, 2, "Q")));
    expect(progression()).toBe("0/2 codes lu — présentez le suivant.");
    camera.montrer(pixelsQR(fragment("p", 2, 2, "Qg==")));
    camera.montrer(pixelsQR(fragment("p", 1, 2, "QQ==")));
    expect(progression()).toBe("2/2 codes lus");
    expect(packs.map((p) => Array.from(p))).toEqual([[0x41, 0x42]]);
  });
});

describe("DialogueScanQR, image", () => {
  const fichier = (nom: string, contenu: Uint8Array | string) => {
    const chemin = join(pilote.dossier, nom);
    writeFileSync(chemin, contenu);
    return chemin;
  };
  const decoder = () => userEvent.click(screen.getByRole("button", { name: "Décoder depuis une image…" }));
  const avecPng = { ...plateformeNavigateur, lireCodeDansImage: codeDePng };

  it("asks for one image file and takes in a pack of one chunk", async () => {
    await pilote.demandesDialogues();
    const { packs } = ouvrir(avecPng);
    await pilote.repondreDialogues(fichier("code.png", pngDe(pixelsQR(fragment("seul", 1, 1, "QUJD")))));
    await decoder();
    await screen.findByText("1/1 code lu");
    expect(packs.map((p) => Array.from(p))).toEqual([[0x41, 0x42, 0x43]]);
    expect(await pilote.demandesDialogues()).toEqual([
      {
        filters: [{ name: "Image", extensions: ["png", "jpg", "jpeg", "webp"] }],
        folder: null,
        name: null,
        kind: "open",
      },
    ]);
  });

  it("reads a code drawn light on dark", async () => {
    ouvrir(avecPng);
    await pilote.repondreDialogues(
      fichier("sombre.png", pngDe(pixelsQR(fragment("p", 2, 2, "Qg=="), { inverse: true }))),
    );
    await decoder();
    await screen.findByText("1/2 codes lu — présentez le suivant.");
  });

  it.each([
    [
      "an image without a code",
      () => fichier("vide.png", pngDe(pixelsUnis(80, 60, 240))),
      "Aucun code Velmor lisible dans cette image.",
    ],
    [
      "a code that is not a chunk",
      () => fichier("menu.png", pngDe(pixelsQR("https://exemple.fr"))),
      "Aucun code Velmor lisible dans cette image.",
    ],
    ["a file that is not an image", () => fichier("notes.png", "bonjour"), "Impossible de lire cette image."],
    ["a file that does not exist", () => join(pilote.dossier, "absente.png"), "Impossible de lire cette image."],
  ])("shows the message for %s", async (_cas, chemin, attendu) => {
    const { progression } = ouvrir(avecPng);
    await pilote.repondreDialogues(chemin());
    await decoder();
    await screen.findByText(attendu);
    expect(progression()).toBe("");
  });

  it("clears the message at the next decoding, and ignores a chunk already seen", async () => {
    let decodages = 0;
    const comptee = {
      ...avecPng,
      lireCodeDansImage: async (octets: Uint8Array) => {
        const texte = await codeDePng(octets);
        decodages++;
        return texte;
      },
    };
    const code = fichier("b.png", pngDe(pixelsQR(fragment("p", 1, 2, "QQ=="))));
    ouvrir(comptee);
    await pilote.repondreDialogues(fichier("gris.png", pngDe(pixelsUnis(40, 40, 90))), null, code, code);
    await decoder();
    await screen.findByText("Aucun code Velmor lisible dans cette image.");
    await decoder();
    await waitFor(() => expect(screen.queryByText("Aucun code Velmor lisible dans cette image.")).toBeNull());
    await decoder();
    await screen.findByText("1/2 codes lu — présentez le suivant.");
    await decoder();
    await waitFor(() => expect(decodages).toBe(3));
    expect(screen.getByText("1/2 codes lu — présentez le suivant.")).toBeTruthy();
    expect(screen.queryByText(/Impossible|Aucun/)).toBeNull();
  });

  it("stops without a message or a pack when the dialog is gone before the image is read", async () => {
    // The reading waits for the test, so the dialog can go away first.
    let entre = false;
    let liberer = () => {};
    const retenue = new Promise<void>((resoudre) => (liberer = resoudre));
    let lectures = 0;
    const plateforme = {
      ...avecPng,
      lireCodeDansImage: async (octets: Uint8Array) => {
        entre = true;
        await retenue;
        const texte = await codeDePng(octets);
        lectures++;
        return texte;
      },
    };
    const { packs, unmount } = ouvrir(plateforme);
    await pilote.repondreDialogues(fichier("tard.png", pngDe(pixelsQR(fragment("tard", 1, 1, "QQ==")))));
    await decoder();
    await waitFor(() => expect(entre).toBe(true));
    unmount();
    liberer();
    await waitFor(() => expect(lectures).toBe(1));
    await act(() => Promise.resolve());
    expect(packs).toEqual([]);
  });

  it("completes a pack begun by the camera", async () => {
    const { camera, packs } = await cameraActive();
    camera.montrer(pixelsQR(fragment("p", 2, 2, "Qg==")));
    await pilote.repondreDialogues(fichier("a.png", pngDe(pixelsQR(fragment("p", 1, 2, "QQ==")))));
    await decoder();
    await screen.findByText("2/2 codes lus");
    camera.montrer(pixelsQR(fragment("q", 1, 1, "Qw==")));
    expect(packs.map((p) => Array.from(p))).toEqual([[0x41, 0x42]]);
  });
});
