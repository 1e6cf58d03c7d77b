import { forwardRef } from "react";
import type { ButtonHTMLAttributes } from "react";

export type VarianteBouton = "pri" | "sec" | "fant" | "danger";
export type TailleBouton = "xs" | "bloc-large";

export interface ProprietesBouton extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, "type"> {
  variante?: VarianteBouton;
  taille?: TailleBouton;
}

export function classesBouton(variante: VarianteBouton, taille?: TailleBouton, className?: string): string {
  return ["b", variante, taille, className].filter(Boolean).join(" ");
}

// The element is handed out for the screens that move the focus to it.
export const Bouton = forwardRef<HTMLButtonElement, ProprietesBouton>(function Bouton(
  { variante = "sec", taille, className, children, ...autres },
  ref,
) {
  return (
    <button {...autres} ref={ref} type="button" className={classesBouton(variante, taille, className)}>
      {children}
    </button>
  );
});
