// Test support: names and texts as they reach the program from the world
// (copied from a PDF with accents apart, a spreadsheet with a byte-order mark,
// a web page with zero-width spaces, other scripts, emoji), each line as it is
// pasted, what must be stored, and searches that must find it. Code points are
// written as escapes so that the forms stay visible.

export interface NomDifficile {
  cas: string;
  // One line of a pasted list, name first.
  ligne: string;
  nom: string;
  prenom: string;
  // Each finds this student only, typed composed or decomposed.
  recherches: readonly string[];
}

export const nomsDifficiles: readonly NomDifficile[] = [
  {
    // First: the mark opens the pasted text.
    cas: "a byte-order mark at the start of the paste",
    ligne: "\uFEFFmartin\tpaul",
    nom: "Martin",
    prenom: "Paul",
    recherches: ["martin", "PAUL"],
  },
  {
    cas: "accents written apart",
    ligne: "LEFE\u0300VRE\tHe\u0301le\u0300ne",
    nom: "Lef\u00E8vre",
    prenom: "H\u00E9l\u00E8ne",
    recherches: ["H\u00E9l\u00E8ne", "lef\u00E8vre", "He\u0301le\u0300ne", "LEFE\u0300VRE"],
  },
  {
    cas: "Turkish",
    ligne: "YILMAZ\t\u015E\u00FCkr\u00FC \u0130smail",
    nom: "Yilmaz",
    prenom: "\u015E\u00FCkr\u00FC \u0130smail",
    recherches: ["\u0130smail", "I\u0307SMAI\u0307L", "S\u0327u\u0308kru\u0308"],
  },
  {
    cas: "Vietnamese, marks stacked apart",
    ligne: "NGUYE\u0302\u0303N\tThi\u0323 Minh",
    nom: "Nguy\u1EC5n",
    prenom: "Th\u1ECB Minh",
    recherches: ["nguy\u1EC5n", "Nguye\u0302\u0303n", "TH\u1ECA"],
  },
  {
    cas: "Greek",
    ligne:
      "\u03A0\u0391\u03A0\u0391\u0394\u039F\u03A0\u039F\u03A5\u039B\u039F\u03A3\t\u039D\u03B9\u0301\u03BA\u03BF\u03C2",
    nom: "\u03A0\u03B1\u03C0\u03B1\u03B4\u03BF\u03C0\u03BF\u03C5\u03BB\u03BF\u03C2",
    prenom: "\u039D\u03AF\u03BA\u03BF\u03C2",
    recherches: ["\u03BD\u03AF\u03BA\u03BF\u03C2", "\u039D\u03B9\u0301\u03BA\u03BF\u03C2"],
  },
  {
    cas: "Arabic",
    ligne: "\u0627\u0644\u0645\u0635\u0631\u064A\t\u0645\u062D\u0645\u062F",
    nom: "\u0627\u0644\u0645\u0635\u0631\u064A",
    prenom: "\u0645\u062D\u0645\u062F",
    recherches: ["\u0645\u062D\u0645\u062F"],
  },
  {
    cas: "an emoji",
    ligne: "SOW\tAi\u0308cha \u{1F31F}",
    nom: "Sow",
    prenom: "A\u00EFcha \u{1F31F}",
    recherches: ["a\u00EFcha", "\u{1F31F}"],
  },
  {
    cas: "zero-width spaces at the fields' ends",
    ligne: "DIALLO\u200B\t\u200BFatou\u200B",
    nom: "Diallo",
    prenom: "Fatou",
    recherches: ["diallo fatou"],
  },
  {
    cas: "35 letters without a break",
    ligne: "WOLFESCHLEGELSTEINHAUSENBERGERDORFF\tHubert",
    nom: "Wolfeschlegelsteinhausenbergerdorff",
    prenom: "Hubert",
    recherches: ["steinhausen"],
  },
  {
    cas: "a name that looks like HTML",
    ligne: "KANTE\t<b>x</b>",
    nom: "Kante",
    prenom: "<b>x</b>",
    recherches: ["<b>"],
  },
  {
    cas: "a name that looks like a formula",
    ligne: "=1+2\tL\u00E9a",
    nom: "=1+2",
    prenom: "L\u00E9a",
    recherches: ["=1+2"],
  },
];

// The invisible characters that must not reach the file.
export const invisibles = /[\u200B-\u200D\u2060\uFEFF]/u;
