// What the QR scan needs from the web view: the camera, animation frames,
// canvas reads and image decoding. Kept in one object so that tests, which
// have none of these, can put synthetic frames and a PNG reader in its place.

export interface Pixels {
  readonly data: Uint8ClampedArray;
  readonly width: number;
  readonly height: number;
}

export interface FluxCamera {
  getTracks(): { stop(): void }[];
}

export interface PlateformeScan {
  // Rejects when there is no camera, or when access is refused.
  ouvrirCamera(): Promise<FluxCamera>;
  // Shows the stream in the video element and starts playing it.
  brancherVideo(video: HTMLVideoElement, flux: FluxCamera): void;
  prochaineImage(rappel: (instant: number) => void): number;
  annulerImage(id: number): void;
  // The video's current frame through the hidden canvas, or null when there
  // is nothing to read yet.
  lireVideo(video: HTMLVideoElement, toile: HTMLCanvasElement): Pixels | null;
  // Null when no 2D drawing context is available; rejects when the bytes are
  // not an image.
  decoderImage(octets: Uint8Array): Promise<Pixels | null>;
}

export const plateformeNavigateur: PlateformeScan = {
  async ouvrirCamera() {
    const medias = typeof navigator === "undefined" ? undefined : navigator.mediaDevices;
    if (!medias?.getUserMedia) throw new Error("no camera access in this page");
    // A bare facingMode is only a preference: a single webcam facing elsewhere still answers.
    // The host grants video without audio only.
    return medias.getUserMedia({ video: { facingMode: "user" }, audio: false });
  },

  brancherVideo(video, flux) {
    video.srcObject = flux as MediaStream;
    // A refused autoplay leaves the frame loop idle; nothing to report.
    Promise.resolve()
      .then(() => video.play())
      .catch(() => undefined);
  },

  prochaineImage: (rappel) => requestAnimationFrame(rappel),
  annulerImage: (id) => cancelAnimationFrame(id),

  lireVideo(video, toile) {
    if (video.readyState < HTMLMediaElement.HAVE_ENOUGH_DATA) return null;
    if (toile.width !== video.videoWidth) toile.width = video.videoWidth;
    if (toile.height !== video.videoHeight) toile.height = video.videoHeight;
    // Read at every decoded frame: the context keeps its pixels on the CPU side.
    const contexte = toile.getContext("2d", { willReadFrequently: true });
    if (!contexte || toile.width === 0 || toile.height === 0) return null;
    contexte.drawImage(video, 0, 0, toile.width, toile.height);
    return contexte.getImageData(0, 0, toile.width, toile.height);
  },

  // The page's policy blocks blob: URLs, so the bytes go to createImageBitmap directly.
  async decoderImage(octets) {
    const image = await createImageBitmap(new Blob([new Uint8Array(octets)]));
    try {
      const toile = document.createElement("canvas");
      toile.width = image.width;
      toile.height = image.height;
      const contexte = toile.getContext("2d");
      if (!contexte) return null;
      contexte.drawImage(image, 0, 0);
      return contexte.getImageData(0, 0, image.width, image.height);
    } finally {
      image.close();
    }
  },
};

let courante: PlateformeScan = plateformeNavigateur;

export function plateformeScan(): PlateformeScan {
  return courante;
}

// `null` puts the web view's own back.
export function remplacerPlateformeScan(nouvelle: PlateformeScan | null): void {
  courante = nouvelle ?? plateformeNavigateur;
}
