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

export function Bouton({ variante = "sec", taille, className, children, ...autres }: ProprietesBouton) {
  return (
    <button {...autres} type="button" className={classesBouton(variante, taille, className)}>
      {children}
    </button>
  );
}
