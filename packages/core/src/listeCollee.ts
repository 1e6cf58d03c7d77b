// Turns a pasted class list, one student per line, into names and numbers.

import {
  caracteresInvisibles,
  enMinuscules,
  formeDeComparaison,
  sansPointSurI,
  texteNormalise,
} from "./texteNormalise";

export type OrdreNoms = "nom-prenom" | "prenom-nom";

export interface LigneAnalysee {
  nom: string;
  prenom: string;
  matricule: string;
  brut: string;
}

export interface LigneListe extends LigneAnalysee {
  cle: number;
  doublon: boolean;
}

export interface BilanListe {
  retenus: number;
  doublons: number;
  ignores: number;
  sansPrenom: number;
}

// Unicode white space, no-break spaces included (String.trim misses U+0085),
// and the invisible characters copying leaves at a field's ends.
const blanc = `[\\p{White_Space}${caracteresInvisibles}]`;
const blancsDebut = new RegExp(`^${blanc}+`, "u");
const blancsFin = new RegExp(`${blanc}+$`, "u");
const numerotation = new RegExp(`^${blanc}*[0-9]{1,3}${blanc}*[.)\\-\u2013:]${blanc}*`, "u");
const matriculeFinal = new RegExp(`[([]${blanc}*([A-Za-z0-9\\-/]{2,})${blanc}*[)\\]]${blanc}*$`, "u");
// A run of separators, with the invisible characters beside them: a field's
// ends, not the inside of a word.
const separateursMots = new RegExp(
  `[\t;,${caracteresInvisibles}\\p{White_Space}]*[\t;,\\p{White_Space}]${blanc}*`,
  "u",
);
// A capital of any script, accents written apart included.
const capitales = /^\p{Lu}\p{M}*(?:\p{Lu}\p{M}*|['\u2019-])*$/u;
const debutsDeMot = /(^|[\p{White_Space}\-'\u2019])(\p{L})/gu;

function rogner(texte: string): string {
  return texte.replace(blancsDebut, "").replace(blancsFin, "");
}

export function estEnCapitales(mot: string): boolean {
  return capitales.test(mot.normalize("NFC"));
}

// Each word start takes the capital of the letter as written, so that a
// capital İ stays one; the rest of the word is lower-cased as a whole (the
// Greek final sigma depends on it).
export function capitaliser(mot: string): string {
  const ecrit = mot.normalize("NFC");
  const bas = enMinuscules(ecrit);
  // No other small form is longer than its capital; should one be, the
  // small letter is upper-cased instead.
  const source = bas.length === ecrit.length ? ecrit : bas;
  const debuts = bas.replace(debutsDeMot, (_tout, avant: string, lettre: string, position: number) => {
    const debut = position + avant.length;
    return avant + source.slice(debut, debut + lettre.length).toUpperCase();
  });
  return sansPointSurI(debuts).normalize("NFC");
}

function partiesDuNom(mots: readonly string[]): [string[], string[]] {
  if (mots.length === 1) return [[...mots], []];
  const enCapitales = mots.map(estEnCapitales);
  const nbCapitales = enCapitales.filter(Boolean).length;
  if (nbCapitales > 0 && nbCapitales < mots.length) {
    if (enCapitales[0]) {
      let fin = 0;
      while (fin < mots.length && enCapitales[fin]) fin += 1;
      return [mots.slice(0, fin), mots.slice(fin)];
    }
    if (enCapitales[mots.length - 1]) {
      let debut = mots.length;
      while (debut > 0 && enCapitales[debut - 1]) debut -= 1;
      return [mots.slice(debut), mots.slice(0, debut)];
    }
  }
  return [mots.slice(0, 1), mots.slice(1)];
}

function ecrirePartie(mots: readonly string[]): string {
  return mots.map(capitaliser).join(" ");
}

export function analyserLigne(ligne: string, ordre: OrdreNoms = "nom-prenom"): LigneAnalysee | null {
  let reste = rogner(texteNormalise(ligne));
  if (reste === "") return null;
  reste = rogner(reste.replace(numerotation, ""));

  let matricule = "";
  const trouve = matriculeFinal.exec(reste);
  if (trouve) {
    matricule = trouve[1] ?? "";
    reste = rogner(reste.slice(0, trouve.index));
  }

  const mots = reste.split(separateursMots).filter((mot) => mot !== "");
  if (mots.length === 0) return null;

  let [partieNom, partiePrenom] = partiesDuNom(mots);
  if (ordre === "prenom-nom") [partieNom, partiePrenom] = [partiePrenom, partieNom];

  let nom = ecrirePartie(partieNom);
  let prenom = ecrirePartie(partiePrenom);
  if (nom === "" && prenom === "") return null;
  if (nom === "") [nom, prenom] = [prenom, ""];
  return { nom, prenom, matricule, brut: ligne };
}

// The students already in the class may have been stored in another form.
function cleDoublon(nom: string, prenom: string): string {
  return rogner(formeDeComparaison(nom + prenom).replace(/\p{White_Space}+/gu, " "));
}

export function analyserListe(
  texte: string,
  ordre: OrdreNoms = "nom-prenom",
  existants: ReadonlyArray<{ nom: string; prenom: string }> = [],
): LigneListe[] {
  const connues = new Set(existants.map((e) => cleDoublon(e.nom, e.prenom)));
  const lignes: LigneListe[] = [];
  // A lone carriage return does not end a line.
  texte.split(/\r?\n/).forEach((ligne, cle) => {
    const analysee = analyserLigne(ligne, ordre);
    if (!analysee) return;
    const cleNom = cleDoublon(analysee.nom, analysee.prenom);
    const doublon = connues.has(cleNom);
    connues.add(cleNom);
    lignes.push({ ...analysee, cle, doublon });
  });
  return lignes;
}

export function bilanListe(lignes: readonly LigneListe[], exclues: ReadonlySet<number> = new Set()): BilanListe {
  const bilan: BilanListe = { retenus: 0, doublons: 0, ignores: 0, sansPrenom: 0 };
  for (const ligne of lignes) {
    if (ligne.doublon) bilan.doublons += 1;
    else if (exclues.has(ligne.cle)) bilan.ignores += 1;
    else {
      bilan.retenus += 1;
      if (ligne.prenom === "") bilan.sansPrenom += 1;
    }
  }
  return bilan;
}

export function lignesRetenues(lignes: readonly LigneListe[], exclues: ReadonlySet<number> = new Set()): LigneListe[] {
  return lignes.filter((ligne) => !ligne.doublon && !exclues.has(ligne.cle));
}
