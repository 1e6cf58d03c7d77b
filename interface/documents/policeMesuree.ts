// A parsed font as the layouts measure it, through fontkit's own interface:
// its glyph coverage, and widths computed as the PDF library computes them
// (each word shaped on its own, cut after each space or tab, advances in
// thousandths of the size), so that a width here is the renderer's own to
// the last bit.
import type { PoliceOuverte } from "./mesureTexte";
import type { FonteFontkit } from "./policesPartagees";

export function policeMesuree(fonte: FonteFontkit): PoliceOuverte {
  const echelle = 1000 / fonte.unitsPerEm;
  // Asked for every character of every text: a set, not the font's tables.
  const codes = new Set(fonte.characterSet);
  // A word's width, in thousandths of the size, for the life of the font.
  const mots = new Map<string, number>();
  const mot = (texte: string): number => {
    let largeur = mots.get(texte);
    if (largeur === undefined) {
      largeur = 0;
      for (const position of fonte.layout(texte).positions) largeur += position.xAdvance * echelle;
      mots.set(texte, largeur);
    }
    return largeur;
  };
  return {
    couvre: (code) => codes.has(code),
    largeur(texte, taille) {
      let largeur = 0;
      let debut = 0;
      for (let i = 0; i < texte.length; i++) {
        const c = texte[i];
        if (c !== " " && c !== "\t") continue;
        largeur += mot(texte.slice(debut, i + 1));
        debut = i + 1;
      }
      if (debut < texte.length) largeur += mot(texte.slice(debut));
      return largeur * (taille / 1000);
    },
  };
}
