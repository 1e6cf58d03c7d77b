// What leaving the current screen would drop. A screen holding edits not
// saved says so here; every way out (the rail, the palette, a screen's own
// back button, the window's close request) asks through it before going, and
// goes at once when nothing would be lost. Nothing is ever saved from here.

export interface GardeSortie {
  // `texte` tells the teacher what leaving would drop; null when nothing.
  signaler(source: object, texte: string | null): void;
  // True at once when nothing would be lost; else the teacher's answer.
  confirmerSortie(): true | Promise<boolean>;
  // Runs `sortir` at once when nothing would be lost, else once the teacher agrees.
  quitter(sortir: () => void): void;
  // The open question's text, or null.
  question(): string | null;
  repondre(sortir: boolean): void;
  abonner(ecouteur: () => void): () => void;
}

export function creerGardeSortie(): GardeSortie {
  const enAttente = new Map<object, string>();
  const ecouteurs = new Set<() => void>();
  let ouverte: { texte: string; resoudre: (sortir: boolean) => void } | null = null;
  const prevenir = () => ecouteurs.forEach((e) => e());

  const garde: GardeSortie = {
    signaler(source, texte) {
      if (texte === null) enAttente.delete(source);
      else enAttente.set(source, texte);
    },
    confirmerSortie() {
      const texte = [...enAttente.values()].at(-1);
      if (texte === undefined) return true;
      // One question at a time: a later way out replaces the one asked.
      ouverte?.resoudre(false);
      return new Promise<boolean>((resoudre) => {
        ouverte = { texte, resoudre };
        prevenir();
      });
    },
    quitter(sortir) {
      const reponse = garde.confirmerSortie();
      if (reponse === true) sortir();
      else void reponse.then((oui) => oui && sortir());
    },
    question: () => ouverte?.texte ?? null,
    repondre(sortir) {
      const posee = ouverte;
      if (!posee) return;
      ouverte = null;
      prevenir();
      posee.resoudre(sortir);
    },
    abonner(ecouteur) {
      ecouteurs.add(ecouteur);
      return () => ecouteurs.delete(ecouteur);
    },
  };
  return garde;
}
