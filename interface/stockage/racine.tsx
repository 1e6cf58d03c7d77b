// The page's single render root, found once when the script loads.

import { StrictMode } from "react";
import type { ReactNode } from "react";
import { createRoot } from "react-dom/client";
import type { Root } from "react-dom/client";

function chercherRacine(): HTMLElement {
  const element = document.getElementById("racine");
  if (!element) throw new Error("Élément racine introuvable");
  return element;
}

export const elementRacine: HTMLElement = chercherRacine();
export const racineRendu: Root = createRoot(elementRacine);

// Replaces whatever is shown: a start-up screen, the application or the
// fatal page.
export function afficher(arbre: ReactNode): void {
  racineRendu.render(<StrictMode>{arbre}</StrictMode>);
}
