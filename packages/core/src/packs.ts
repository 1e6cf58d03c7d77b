// The two pack formats exchanged with the phone, their encoding and checks.

import type { StatutPresence } from "./statutsPresence";
import { statutsPresence } from "./statutsPresence";
import { FluxTropVolumineux, traverserFlux } from "./traverserFlux";

export const versionPack = 1;

// Far above any real pack, as its bytes and as its inflated content; a small
// hostile gzip file cannot inflate past it.
export const tailleMaxPack = 8 * 1024 * 1024;

// Bytes over `tailleMaxPack`, as received ("recu") or once inflated ("decompresse").
export class PackTropVolumineux extends Error {
  constructor(readonly etape: "recu" | "decompresse") {
    super(`Le pack dépasse ${tailleMaxPack} octets${etape === "decompresse" ? " une fois décompressé" : ""}.`);
    this.name = "PackTropVolumineux";
  }
}

export interface EtudiantPack {
  id: number;
  numero: string;
  nom: string;
  prenom: string;
}

export interface ChapitrePack {
  id: number;
  titre: string;
  ordre: number;
}

export interface CoursPack {
  id: number;
  matiere: string;
  classeLibelle: string;
  etablissementNom: string;
  etudiants: EtudiantPack[];
  chapitres: ChapitrePack[];
}

export interface PackClasses {
  type: "velmor.classes";
  version: number;
  genereLe: string;
  cours: CoursPack[];
}

export interface PresencePack {
  etudiantId: number;
  statut: StatutPresence;
}

export interface EvenementPack {
  etudiantId: number;
  valeur: number;
  motif: string;
}

// As recognised by estPackSeance: the fields it does not test are typed
// unknown, since the phone may send anything there; the import checks them.
export interface PackSeance {
  type: "velmor.seance";
  version: number;
  packId: string;
  coursId: number;
  matiere?: unknown;
  date: string;
  heureDebut: string;
  heureFin: string;
  chapitreId?: unknown;
  methode?: unknown;
  contenu?: unknown;
  travailDonne?: unknown;
  presences: PresencePack[];
  evenements: unknown[];
}

// Compact JSON, keys in the order the object was built, gzip-compressed.
export function encoderPack(pack: PackClasses | PackSeance): Promise<Uint8Array<ArrayBuffer>> {
  const octets = new TextEncoder().encode(JSON.stringify(pack));
  return traverserFlux(octets, new CompressionStream("gzip"));
}

// Default decoder: invalid sequences become U+FFFD, a leading BOM is dropped.
function decoderUtf8(octets: Uint8Array): string {
  return new TextDecoder().decode(octets);
}

// Gzip or plain JSON. Bytes or inflated content over `tailleMaxPack` fail
// with PackTropVolumineux. Any other gzip failure (not gzip, damaged, cut
// short) falls back to reading the bytes as they are, so only the JSON
// reader's own error reaches the caller.
export async function decoderPack(octets: Uint8Array): Promise<unknown> {
  if (octets.byteLength > tailleMaxPack) throw new PackTropVolumineux("recu");
  let texte: string;
  try {
    texte = decoderUtf8(await traverserFlux(octets, new DecompressionStream("gzip"), tailleMaxPack));
  } catch (echec) {
    if (echec instanceof FluxTropVolumineux) throw new PackTropVolumineux("decompresse");
    texte = decoderUtf8(octets);
  }
  return JSON.parse(texte) as unknown;
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null;
}

export function estPackClasses(valeur: unknown): boolean {
  try {
    return (
      estObjet(valeur) &&
      valeur["type"] === "velmor.classes" &&
      typeof valeur["version"] === "number" &&
      Array.isArray(valeur["cours"]) &&
      valeur["cours"].every(
        (c: unknown) =>
          estObjet(c) &&
          typeof c["id"] === "number" &&
          typeof c["matiere"] === "string" &&
          Array.isArray(c["etudiants"]),
      )
    );
  } catch {
    return false;
  }
}

function estPresencePack(valeur: unknown): boolean {
  return (
    estObjet(valeur) &&
    typeof valeur["etudiantId"] === "number" &&
    typeof valeur["statut"] === "string" &&
    statutsPresence.has(valeur["statut"])
  );
}

// Tested in the order of the format's table; `packId.length` counts UTF-16 units.
export function estPackSeance(valeur: unknown): valeur is PackSeance {
  try {
    if (!estObjet(valeur)) return false;
    const packId = valeur["packId"];
    const presences = valeur["presences"];
    return (
      valeur["type"] === "velmor.seance" &&
      typeof valeur["version"] === "number" &&
      typeof packId === "string" &&
      packId.length >= 8 &&
      typeof valeur["coursId"] === "number" &&
      typeof valeur["date"] === "string" &&
      typeof valeur["heureDebut"] === "string" &&
      typeof valeur["heureFin"] === "string" &&
      Array.isArray(presences) &&
      presences.every(estPresencePack) &&
      Array.isArray(valeur["evenements"])
    );
  } catch {
    return false;
  }
}
