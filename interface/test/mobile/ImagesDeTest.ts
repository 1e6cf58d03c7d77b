// Animation frames fired by hand for the tests of this folder, each showing
// the frame the test gives (or throwing the error it gives).

import type { SourceImages } from "../../mobile/boucleImagesQR";
import type { Pixels } from "../../mobile/lectureQR";

export class ImagesDeTest implements SourceImages {
  private rappels = new Map<number, (instant: number) => void>();
  private suivant = 1;
  private image: Pixels | Error | null = null;

  prochaineImage(rappel: (instant: number) => void): number {
    const id = this.suivant++;
    this.rappels.set(id, rappel);
    return id;
  }

  annulerImage(id: number): void {
    this.rappels.delete(id);
  }

  lireImage(): Pixels | null {
    if (this.image instanceof Error) throw this.image;
    return this.image;
  }

  montrer(instant: number, image: Pixels | Error | null): void {
    this.image = image;
    const rappels = [...this.rappels.values()];
    this.rappels.clear();
    for (const rappel of rappels) rappel(instant);
  }

  // Frames asked for and not yet fired.
  get demandes(): number {
    return this.rappels.size;
  }
}
