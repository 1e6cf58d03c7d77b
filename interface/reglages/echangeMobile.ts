// The phone panel's two roads: the classes pack out, a session pack in.

import { creerCoursPack, creerPackClasses } from "@velmor/core/creerPackClasses";
import { expliquerEchec, texteEchec } from "@velmor/core/expliquerEchec";
import { dateDuJour, formaterDateCourte } from "@velmor/core/formatsDates";
import type { PackClasses } from "@velmor/core/packs";
import {
  PackTropVolumineux,
  decoderPack,
  encoderPack,
  estPackClasses,
  estPackSeance,
  tailleMaxPack,
} from "@velmor/core/packs";
import type { Depots } from "../donnees/creerDepots";
import { enregistrerSous } from "../documents/enregistrerSous";
import { fileStatus, readBytes } from "../hote/hote";

export const textePackDeClasses =
  "Ceci est un pack de classes (bureau → téléphone). C'est l'application mobile qui doit le recevoir.";
export const textePackInvalide = "Ce n'est pas un pack de séance Velmor valide.";

const limitePack = `${tailleMaxPack / (1024 * 1024)} Mo`;
export const textePackTropGrand = `Ce pack dépasse ${limitePack} : ce n'est pas un pack de séance Velmor. Rien n'a été écrit.`;
export const textePackTropGrandDecompresse = `Ce pack dépasse ${limitePack} une fois décompressé : ce n'est pas un pack de séance Velmor. Rien n'a été écrit.`;

export function texteCoursInconnu(matiere: string): string {
  return `Ce pack appartient au cours « ${matiere} », introuvable sur ce poste. Rien n'a été créé.`;
}

export function texteCoursArchive(matiere: string): string {
  return `Séance versée dans le cours « ${matiere} », qui est archivé : elle y est enregistrée, mais un cours archivé ne s'affiche plus.`;
}

export function texteDejaVersee(dateImport: string): string {
  return `Séance déjà versée le ${formaterDateCourte(dateImport)} — aucune écriture.`;
}

// Course after course; within one, its enrolments and chapters together.
export async function construirePackClasses(depots: Depots): Promise<PackClasses> {
  const cours = [];
  for (const resume of await depots.cours.lister()) {
    const [inscriptions, chapitres] = await Promise.all([
      depots.cours.listerInscriptions(resume.cours.id),
      depots.chapitres.listerParCours(resume.cours.id),
    ]);
    cours.push(creerCoursPack(resume, inscriptions, chapitres));
  }
  return creerPackClasses(cours, dateDuJour());
}

// The number of courses written, or null when the dialog was cancelled.
export async function exporterClasses(depots: Depots): Promise<number | null> {
  const pack = await construirePackClasses(depots);
  const chemin = await enregistrerSous(await encoderPack(pack), "classes", "pack");
  return chemin === null ? null : pack.cours.length;
}

export type IssueVersement =
  { statut: "deja" | "archivee"; message: string } | { statut: "importee"; seanceId: string; coursId: number };

// A pack's file, refused unread when it is larger than a pack may be: plain
// JSON over the bound is too large as it is, and gzip over it holds more
// unless stored uncompressed, which the phone never does. The bytes read meet
// the bound again, should the file have grown meanwhile.
export async function lireFichierPack(chemin: string): Promise<Uint8Array> {
  if ((await fileStatus(chemin)).size > tailleMaxPack) throw new Error(textePackTropGrand);
  return readBytes(chemin);
}

// Damaged, cut short or not JSON at all: the reader's own words come after ours.
async function lirePack(octets: Uint8Array): Promise<unknown> {
  try {
    return await decoderPack(octets);
  } catch (echec) {
    if (echec instanceof PackTropVolumineux) {
      throw new Error(echec.etape === "decompresse" ? textePackTropGrandDecompresse : textePackTropGrand);
    }
    throw new Error(expliquerEchec(texteEchec(echec), "pack-illisible"));
  }
}

// Shared by the file and the QR roads (whose joined bytes meet the same
// bound in the reader). Refusals are thrown with their text.
export async function verserPack(depots: Depots, octets: Uint8Array): Promise<IssueVersement> {
  const valeur = await lirePack(octets);
  if (estPackClasses(valeur)) throw new Error(textePackDeClasses);
  if (!estPackSeance(valeur)) throw new Error(textePackInvalide);
  const resultat = await depots.imports.importerSeance(valeur);
  switch (resultat.statut) {
    case "deja":
      return { statut: "deja", message: texteDejaVersee(resultat.dateImport) };
    case "cours-inconnu":
      throw new Error(texteCoursInconnu(resultat.matiere));
    case "importee": {
      // The workspace of an archived course shows nothing: say where it went.
      const cours = await depots.cours.obtenir(resultat.coursId);
      if (cours?.cours.archive) return { statut: "archivee", message: texteCoursArchive(cours.cours.matiere) };
      return resultat;
    }
  }
}
