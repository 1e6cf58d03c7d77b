// A camera for the scan dialog's tests: access granted or refused when the
// test says, frames shown by hand, PNG files read by pngjs.

import { act } from "@testing-library/react";
import { ImagesDeTest } from "./ImagesDeTest";
import { codeDePng } from "./imagesQRDeTest";
import type { Pixels } from "../../mobile/lectureQR";
import type { FluxCamera, PlateformeScan } from "../../mobile/plateformeScan";

class PisteDeTest {
  readyState: "live" | "ended" = "live";
  constructor(private readonly journal: string[]) {}
  stop(): void {
    if (this.readyState === "ended") return;
    this.readyState = "ended";
    this.journal.push("piste arrêtée");
  }
}

export class CameraDeTest implements PlateformeScan {
  // What happened to the stream, in order.
  readonly journal: string[] = [];
  readonly pistes = [new PisteDeTest(this.journal), new PisteDeTest(this.journal)];
  videoBranchee: HTMLVideoElement | null = null;
  demandesCamera = 0;
  // When set, a video lets its stream go only at `finirDebranchement`.
  debranchementLent = false;
  private finDebranchement: () => void = () => undefined;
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
    this.demandesCamera += 1;
    return this.acces;
  }
  brancherVideo(video: HTMLVideoElement): void {
    this.videoBranchee = video;
  }
  async debrancherVideo(_flux: FluxCamera, video: HTMLVideoElement | null): Promise<void> {
    this.journal.push(
      video === null
        ? "rendue sans vidéo"
        : video.isConnected
          ? "vidéo rendue dans la page"
          : "vidéo rendue hors de la page",
    );
    this.videoBranchee = null;
    if (this.debranchementLent) {
      await new Promise<void>((fini) => {
        this.finDebranchement = fini;
      });
    }
  }
  finirDebranchement(): void {
    this.finDebranchement();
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
  lireCodeDansImage = codeDePng;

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
