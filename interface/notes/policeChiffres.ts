import type { PoliceOuverte } from "../documents/mesureTexte";

// Every glyph of the figures face (DM Mono, the charts' labels) advances 600
// of its 1000 units: a text's width is its characters' count times 0.6 em.
const avance = 600 / 1000;

// The charts' labels measured as the face draws them, as the documents
// measure theirs; widths in the units of `taille`.
export const policeChiffres: Pick<PoliceOuverte, "largeur"> = {
  largeur: (texte, taille) => [...texte].length * taille * avance,
};
