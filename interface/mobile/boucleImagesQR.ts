// The camera's frame loop: one step per animation frame, but at most one frame
// copied and decoded every 150 ms, by the frames' own time stamps.

import { lireCodeCamera } from "./lectureQR";
import type { Pixels } from "./lectureQR";

export const intervalleImagesMs = 150;

export interface SourceImages {
  prochaineImage(rappel: (instant: number) => void): number;
  annulerImage(id: number): void;
  lireImage(): Pixels | null;
}

// Gives the function that stops the loop.
export function demarrerBoucleImages(source: SourceImages, surTexte: (texte: string) => void): () => void {
  let arretee = false;
  let demande = 0;
  let derniere: number | null = null;

  const etape = (instant: number) => {
    if (arretee) return;
    demande = source.prochaineImage(etape);
    if (derniere !== null && instant - derniere < intervalleImagesMs) return;
    derniere = instant;
    let texte: string | null = null;
    try {
      const pixels = source.lireImage();
      if (pixels) texte = lireCodeCamera(pixels);
    } catch {
      // A frame that cannot be read (the stream just ended) is only skipped.
      return;
    }
    if (texte !== null) surTexte(texte);
  };

  demande = source.prochaineImage(etape);
  return () => {
    arretee = true;
    source.annulerImage(demande);
  };
}
