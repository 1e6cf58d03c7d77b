// Turns a pasted class list, one student per line, into names and numbers.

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

// Unicode white space, no-break spaces included (String.trim misses U+0085).
const blancsDebut = /^\p{White_Space}+/u;
const blancsFin = /\p{White_Space}+$/u;
const numerotation = /^\p{White_Space}*[0-9]{1,3}\p{White_Space}*[.)\-\u2013:]\p{White_Space}*/u;
const matriculeFinal = /[([]\p{White_Space}*([A-Za-z0-9\-/]{2,})\p{White_Space}*[)\]]\p{White_Space}*$/u;
const separateursMots = /[\t;,\p{White_Space}]+/u;
const capitales = /^[A-Z\u00C0-\u00D6\u00D8-\u00DE][A-Z\u00C0-\u00D6\u00D8-\u00DE'\u2019-]*$/u;
const debutsDeMot = /(^|[\p{White_Space}\-'\u2019])(\p{L})/gu;

function rogner(texte: string): string {
  return texte.replace(blancsDebut, "").replace(blancsFin, "");
}

export function estEnCapitales(mot: string): boolean {
  return capitales.test(mot);
}

export function capitaliser(mot: string): string {
  return mot.toLowerCase().replace(debutsDeMot, (_tout, avant: string, lettre: string) => avant + lettre.toUpperCase());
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
  let reste = rogner(ligne);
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

function cleDoublon(nom: string, prenom: string): string {
  return rogner((nom + prenom).toLowerCase().replace(/\p{White_Space}+/gu, " "));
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
