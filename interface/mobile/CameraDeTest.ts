// A camera for the scan dialog's tests: access granted or refused when the
// test says, frames shown by hand, PNG files read by pngjs.

import { act } from "@testing-library/react";
import { ImagesDeTest } from "./ImagesDeTest";
import { pixelsDePng } from "./imagesQRDeTest";
import type { FluxCamera, Pixels, PlateformeScan } from "./plateformeScan";

class PisteDeTest {
  readyState: "live" | "ended" = "live";
  stop(): void {
    this.readyState = "ended";
  }
}

export class CameraDeTest implements PlateformeScan {
  readonly pistes = [new PisteDeTest(), new PisteDeTest()];
  videoBranchee: HTMLVideoElement | null = null;
  private readonly images = new ImagesDeTest();
  private instant = 0;
  private accorder: (flux: FluxCamera) => void = () => undefined;
  private refuser: (raison: unknown) => void = () => undefined;
  // Made at once, so that the test may answer before the dialog asks.
  private readonly acces = new Promise<FluxCamera>((accorder, refuser) => {
    this.accorder = accorder;
    this.refuser = refuser;
  });

  ouvrirCamera(): Promise<FluxCamera> {
    return this.acces;
  }
  brancherVideo(video: HTMLVideoElement): void {
    this.videoBranchee = video;
  }
  prochaineImage(rappel: (instant: number) => void): number {
    return this.images.prochaineImage(rappel);
  }
  annulerImage(id: number): void {
    this.images.annulerImage(id);
  }
  lireVideo(): Pixels | null {
    return this.images.lireImage();
  }
  decoderImage = pixelsDePng;

  accorderAcces(): void {
    this.accorder({ getTracks: () => this.pistes });
  }
  refuserAcces(): void {
    this.refuser(new DOMException("Permission denied", "NotAllowedError"));
  }
  get demandesImage(): number {
    return this.images.demandes;
  }
  get pistesArretees(): boolean {
    return this.pistes.every((piste) => piste.readyState === "ended");
  }
  // One frame well past the 150 ms since the last one.
  montrer(image: Pixels): void {
    this.instant += 200;
    act(() => this.images.montrer(this.instant, image));
  }
}
