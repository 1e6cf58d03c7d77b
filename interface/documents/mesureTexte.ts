// Text as the documents draw it: Roboto, their body face, and DejaVu Sans for
// the characters Roboto lacks (maths symbols, arrows, Arabic, a few emoji),
// run by run. The widths are the renderer's own, from the fonts' advances, so
// a layout that measures here gets what the page will hold.
//
// This module does not load the fonts: the PDF module hands them over when it
// loads (the screens that build a spreadsheet from the same layouts need no
// font at all).

export type FacePdf = "Roboto" | "DejaVuSans";

export interface PoliceOuverte {
  // The font has its own glyph for this code point.
  couvre(code: number): boolean;
  // Width in points at `taille` points, as the renderer lays it out.
  largeur(texte: string, taille: number): number;
}

export interface FaceOuverte {
  normal: PoliceOuverte;
  gras: PoliceOuverte;
}

export interface Segment {
  texte: string;
  face: FacePdf;
  gras: boolean;
}

// The second face is loaded only for a document whose text needs it: a
// measure that needs it before it is loaded fails with this error, and the
// document is laid out again once the face is there.
export class SecondeFaceAbsente extends Error {
  constructor() {
    super("La seconde police des documents n'est pas chargée.");
  }
}

// Null for a face not loaded yet.
let ouvrir: ((face: FacePdf) => FaceOuverte | null) | null = null;
const ouvertes = new Map<FacePdf, FaceOuverte>();
// The layouts measure the same texts again and again (a session's title on
// every student's page, each word of a line being wrapped): their widths are
// kept, up to a bound, for the life of the fonts.
const largeurs = new Map<string, number>();
const largeursGardees = 50_000;

// Called by the PDF module as it loads; a face is opened at its first
// measure, the second one once it is loaded.
export function fournirPolices(ouverture: (face: FacePdf) => FaceOuverte | null): void {
  ouvrir = ouverture;
  ouvertes.clear();
  largeurs.clear();
}

function face(nom: FacePdf): FaceOuverte {
  const deja = ouvertes.get(nom);
  if (deja) return deja;
  if (!ouvrir) throw new Error("Les polices des documents ne sont pas chargées.");
  const ouverte = ouvrir(nom);
  if (!ouverte) throw new SecondeFaceAbsente();
  ouvertes.set(nom, ouverte);
  return ouverte;
}

const police = (nom: FacePdf, gras: boolean) => (gras ? face(nom).gras : face(nom).normal);

// What no font here draws (most emoji, Chinese, Japanese...) is written as
// this mark, which both fonts have, rather than as an empty box of unknown
// width.
export const marqueNonDessine = "\ufffd";

// Joiners, variation selectors, skin tones and tags shape a sequence in an
// emoji font; without one the sequence is drawn from its other characters.
const sansDessin = (code: number) =>
  code === 0x200d ||
  (code >= 0xfe00 && code <= 0xfe0f) ||
  (code >= 0x1f3fb && code <= 0x1f3ff) ||
  (code >= 0xe0020 && code <= 0xe007f);
// Spaces, line ends and other controls: no glyph of their own to find.
const blanc = /^[\s\p{Cc}]+$/u;

// Scripts written right to left.
const droiteAGauche = /[\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}\p{Script=Nko}]/u;

let graphemes: Intl.Segmenter | null = null;

function choisir(groupe: string, gras: boolean): Segment | null {
  const essais: [FacePdf, boolean][] = [
    ["Roboto", gras],
    ["DejaVuSans", gras],
    ["DejaVuSans", !gras],
  ];
  for (const [face, g] of essais) {
    const p = police(face, g);
    let tout = true;
    for (const c of groupe) tout &&= p.couvre(c.codePointAt(0)!);
    if (tout) return { texte: groupe, face, gras: g };
  }
  return null;
}

// `texte` cut into runs of one face each. The text is taken in its composed
// form (a letter and its accent as one character where Unicode has one).
export function segments(texte: string, gras = false): Segment[] {
  const compose = texte.normalize("NFC");
  const principale = police("Roboto", gras);
  let simple = true;
  for (const c of compose) {
    const code = c.codePointAt(0)!;
    if (code >= 0x20 && !principale.couvre(code)) {
      simple = false;
      break;
    }
  }
  if (simple) return [{ texte: compose, face: "Roboto", gras }];
  graphemes ??= new Intl.Segmenter("fr", { granularity: "grapheme" });
  const liste: Segment[] = [];
  for (const { segment } of graphemes.segment(compose)) {
    const precedent = liste.at(-1);
    // Spaces and line ends go with the run before them, but for a right to
    // left one: the renderer would turn its spaces to the wrong side.
    let choix: Segment | null = blanc.test(segment)
      ? {
          face: "Roboto",
          gras,
          ...(precedent && !droiteAGauche.test(precedent.texte) ? precedent : {}),
          texte: segment,
        }
      : choisir(segment, gras);
    const reste = [...segment].filter((c) => !sansDessin(c.codePointAt(0)!)).join("");
    if (!choix && reste) choix = choisir(reste, gras);
    choix ??= { texte: marqueNonDessine, face: "Roboto", gras };
    const rtl = droiteAGauche.test(choix.texte);
    const joindre = precedent && precedent.face === choix.face && precedent.gras === choix.gras;
    if (joindre && droiteAGauche.test(precedent.texte) === rtl) precedent.texte += choix.texte;
    else liste.push(choix);
  }
  return motsDroiteAGauche(liste);
}

// Each right-to-left word is shaped and drawn right to left by the font's
// layout; the words of a right-to-left phrase are put in its order here,
// the last one first, since the renderer sets words left to right.
function motsDroiteAGauche(liste: Segment[]): Segment[] {
  for (let i = 0; i < liste.length; i++) {
    if (!droiteAGauche.test(liste[i]!.texte)) continue;
    let j = i;
    while (j + 2 < liste.length && blanc.test(liste[j + 1]!.texte) && droiteAGauche.test(liste[j + 2]!.texte)) j += 2;
    if (j > i) {
      const mots = [];
      for (let k = i; k <= j; k += 2) mots.push(liste[k]!);
      mots.reverse().forEach((m, n) => (liste[i + 2 * n] = m));
    }
    i = j;
  }
  return liste;
}

// Width of `texte` at `taille` points, in points, as drawn.
export function largeurTexte(texte: string, taille: number, gras = false): number {
  const cle = `${taille}${gras ? "g" : "n"}${texte}`;
  let largeur = largeurs.get(cle);
  if (largeur !== undefined) return largeur;
  largeur = 0;
  for (const s of segments(texte, gras)) largeur += police(s.face, s.gras).largeur(s.texte, taille);
  if (largeurs.size >= largeursGardees) largeurs.clear();
  largeurs.set(cle, largeur);
  return largeur;
}

// `texte` as it fits on one line `largeur` points wide: whole, or cut after
// a word where it can and ended with "…".
export function tenirSurUneLigne(texte: string, largeur: number, taille: number, gras = false): string {
  const propre = texte.replace(/\s+/g, " ").trim();
  if (largeurTexte(propre, taille, gras) <= largeur) return propre;
  const place = largeur - largeurTexte("\u2026", taille, gras);
  graphemes ??= new Intl.Segmenter("fr", { granularity: "grapheme" });
  const groupes = [...graphemes.segment(propre.normalize("NFC"))].map((g) => g.segment);
  // The longest start that fits, by halves: widths only grow with the text.
  let n = 0;
  let fin = groupes.length;
  while (n < fin) {
    const milieu = Math.ceil((n + fin) / 2);
    if (largeurTexte(groupes.slice(0, milieu).join(""), taille, gras) <= place) n = milieu;
    else fin = milieu - 1;
  }
  const debut = groupes.slice(0, n).join("");
  const espace = debut.lastIndexOf(" ");
  // After the last whole word, unless that would leave the line half empty.
  const finDeMot = /[\s,;:.]/.test(groupes[n] ?? " ");
  const coupe = finDeMot || espace <= debut.length / 2 ? debut : debut.slice(0, espace);
  return `${coupe.replace(/[\s,;:.\u2013\u2014-]+$/, "")}\u2026`;
}
