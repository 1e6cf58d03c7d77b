// The charts name the stylesheet's tokens, never colours.
export const couleurEncre = "var(--encre)";
export const couleurTrait = "var(--trait)";
export const couleurLibelle = "var(--encre3)";
export const policeGraphique = "var(--police-chiffres)";

export const styleGraphique = { width: "100%", height: "auto", display: "block" } as const;
