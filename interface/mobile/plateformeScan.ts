// What the QR scan needs from the web view: the camera, animation frames,
// canvas reads and the reading of an image. Kept in one object so that
// tests, which have none of these, can put synthetic frames and a PNG reader
// in its place.

import { debrancherEntreDeuxImages } from "./debranchementVideo";
import { lireCodeDansImageAPart } from "./lectureImageAPart";

import type { Pixels } from "./lectureQR";

export interface FluxCamera {
  getTracks(): { stop(): void }[];
}

export interface PlateformeScan {
  // Rejects when there is no camera, or when access is refused.
  ouvrirCamera(): Promise<FluxCamera>;
  // Shows the stream in the video element and starts playing it.
  brancherVideo(video: HTMLVideoElement, flux: FluxCamera): void;
  // Takes `video` (where the stream is shown, if anywhere) out of the
  // dialog at once, then the stream out of the video; settles once the
  // tracks may stop. liberationCamera.ts stops them and removes the video.
  debrancherVideo(flux: FluxCamera, video: HTMLVideoElement | null): Promise<void>;
  prochaineImage(rappel: (instant: number) => void): number;
  annulerImage(id: number): void;
  // The video's current frame through the hidden canvas, or null when there
  // is nothing to read yet.
  lireVideo(video: HTMLVideoElement, toile: HTMLCanvasElement): Pixels | null;
  // The text of the QR code in the image, null when none reads; rejects
  // when the bytes are not an image. Off the page's thread: a photo is read
  // at full size, with both inversions.
  lireCodeDansImage(octets: Uint8Array): Promise<string | null>;
}

// The camera's asked frame width and rate.
export const largeurLue = 640;
export const imagesParSeconde = 10;
// The frame count of each video at its last read.
const imagesLues = new WeakMap<HTMLVideoElement, number>();

export const plateformeNavigateur: PlateformeScan = {
  async ouvrirCamera() {
    const medias = typeof navigator === "undefined" ? undefined : navigator.mediaDevices;
    if (!medias?.getUserMedia) throw new Error("no camera access in this page");
    // Bare values are only preferences: a single webcam facing elsewhere, or
    // one without these modes, still answers. The host grants video without
    // audio only. Ten frames a second of VGA are plenty for a code held
    // still, and each frame shown is painted in software.
    return medias.getUserMedia({
      video: { facingMode: "user", width: { ideal: largeurLue }, frameRate: { ideal: imagesParSeconde } },
      audio: false,
    });
  },

  brancherVideo(video, flux) {
    video.srcObject = flux as MediaStream;
    // A refused autoplay leaves the frame loop idle; nothing to report.
    Promise.resolve()
      .then(() => video.play())
      .catch(() => undefined);
  },

  async debrancherVideo(flux, video) {
    if (video && video.srcObject !== null) await debrancherEntreDeuxImages(video, (flux as MediaStream).getTracks());
  },

  // Video frame callbacks never fire in a view painted without a
  // compositor: animation frames, and the frame counter below.
  prochaineImage: (rappel) => requestAnimationFrame(rappel),
  annulerImage: (id) => cancelAnimationFrame(id),

  lireVideo(video, toile) {
    if (video.readyState < HTMLMediaElement.HAVE_ENOUGH_DATA || video.videoWidth === 0) return null;
    // A frame already read is not read again: a still picture costs nothing.
    const presentee =
      typeof video.getVideoPlaybackQuality === "function" ? video.getVideoPlaybackQuality().totalVideoFrames : 0;
    if (presentee !== 0 && imagesLues.get(video) === presentee) return null;
    imagesLues.set(video, presentee);
    // A larger picture is read at VGA width: a code held before the camera
    // stays readable, and copying and decoding cost a quarter.
    const echelle = Math.min(1, largeurLue / video.videoWidth);
    const largeur = Math.round(video.videoWidth * echelle);
    const hauteur = Math.round(video.videoHeight * echelle);
    if (toile.width !== largeur) toile.width = largeur;
    if (toile.height !== hauteur) toile.height = hauteur;
    // Read at every decoded frame: the context keeps its pixels on the CPU side.
    const contexte = toile.getContext("2d", { willReadFrequently: true });
    if (!contexte || toile.width === 0 || toile.height === 0) return null;
    contexte.drawImage(video, 0, 0, toile.width, toile.height);
    return contexte.getImageData(0, 0, toile.width, toile.height);
  },

  lireCodeDansImage: lireCodeDansImageAPart,
};

let courante: PlateformeScan = plateformeNavigateur;

export function plateformeScan(): PlateformeScan {
  return courante;
}

// `null` puts the web view's own back.
export function remplacerPlateformeScan(nouvelle: PlateformeScan | null): void {
  courante = nouvelle ?? plateformeNavigateur;
}
