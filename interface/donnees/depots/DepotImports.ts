import { estDateIso } from "@velmor/core/dateIso";
import { estHeureHM } from "@velmor/core/heureHM";
import type { PackSeance } from "@velmor/core/packs";
import { estStatutPresence } from "@velmor/core/statutsPresence";
import { texteNormalise } from "@velmor/core/texteNormalise";
import type { BaseDonnees, ValeurLiee } from "../BaseDonnees";
import { dateDuJourUtc } from "../dateDuJourUtc";
import { groupes, marqueurs } from "../marqueurs";

export type ResultatImport =
  | { statut: "deja"; dateImport: string }
  | { statut: "cours-inconnu"; matiere: string }
  | { statut: "importee"; seanceId: string; coursId: number };

interface EvenementLu {
  etudiantId: number;
  valeur: number;
  motif: string;
}

const rienEcrit = " Rien n'a été écrit.";

const refus = (raison: string) => new Error(`Ce pack de séance est refusé : ${raison}.${rienEcrit}`);

const estObjet = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null;

// The host allows 250 000 bound values in one statement: lists read from a
// pack are sent in slices well under that.
const parTranche = 1000;

function tranches<T>(liste: readonly T[]): T[][] {
  const resultat: T[][] = [];
  for (let i = 0; i < liste.length; i += parTranche) resultat.push(liste.slice(i, i + parTranche));
  return resultat;
}

// A lone surrogate cannot travel as UTF-8: the host would store another id
// than the one the screens then look for.
const demiCaractere = /\p{Cs}/u;

function estEvenementLu(v: unknown): v is EvenementLu {
  return estObjet(v) && typeof v.etudiantId === "number" && Number.isFinite(v.valeur) && typeof v.motif === "string";
}

// A missing or null text takes the column's default under insert-or-replace;
// any other non-text would be stored as something else than text.
function texteOuDefaut(pack: PackSeance, champ: "methode" | "contenu" | "travailDonne"): string | null {
  const valeur = pack[champ];
  if (valeur === undefined || valeur === null) return null;
  if (typeof valeur === "string") return texteNormalise(valeur);
  throw refus(`le champ « ${champ} » n'est pas un texte`);
}

// Everything the pack claims is checked before the first write: a refused
// pack leaves the file as it was.
function lireContenu(pack: PackSeance) {
  if (!estDateIso(pack.date)) throw refus(`la date « ${String(pack.date)} » n'est pas une date AAAA-MM-JJ`);
  for (const heure of [pack.heureDebut, pack.heureFin]) {
    if (!estHeureHM(heure)) throw refus(`l'heure « ${String(heure)} » n'est pas une heure HH:MM`);
  }
  const presences = pack.presences;
  if (!presences.every((p) => estObjet(p) && typeof p.etudiantId === "number" && estStatutPresence(p.statut))) {
    throw refus("une présence n'a pas d'étudiant ou de statut valable");
  }
  // A roll call marks each student once: a pack naming one twice (90 000
  // marks for a class of 30) is not a real session.
  const marques = new Set(presences.map((p) => p.etudiantId));
  if (marques.size < presences.length) {
    throw refus(`il compte ${presences.length} présences pour ${marques.size} étudiant${marques.size > 1 ? "s" : ""}`);
  }
  const evenements = pack.evenements;
  if (!evenements.every(estEvenementLu)) {
    throw refus("un bonus ou malus n'a pas d'étudiant, de valeur ou de motif valable");
  }
  return {
    presences,
    evenements: (evenements as EvenementLu[]).map((e) => ({ ...e, motif: texteNormalise(e.motif) })),
    methode: texteOuDefaut(pack, "methode"),
    contenu: texteOuDefaut(pack, "contenu"),
    travailDonne: texteOuDefaut(pack, "travailDonne"),
  };
}

export class DepotImports {
  constructor(readonly base: BaseDonnees) {}

  async importerSeance(pack: PackSeance): Promise<ResultatImport> {
    if (demiCaractere.test(pack.packId)) throw refus("son identifiant contient un caractère illisible");
    const [deja] = await this.base.select<{ date_import: string }>(
      "SELECT date_import FROM import_log WHERE pack_id = ?",
      [pack.packId],
    );
    if (deja) return { statut: "deja", dateImport: deja.date_import };

    const [cours] = await this.base.select("SELECT id FROM cours WHERE id = ?", [pack.coursId]);
    if (!cours) return { statut: "cours-inconnu", matiere: typeof pack.matiere === "string" ? pack.matiere : "" };

    const contenu = lireContenu(pack);
    await this.verifierSeanceExistante(pack);
    await this.verifierEtudiants([
      ...contenu.presences.map((p) => p.etudiantId),
      ...contenu.evenements.map((e) => e.etudiantId),
    ]);

    // A chapter of another course, or unknown here, is dropped.
    let chapitreId: number | null = null;
    if (typeof pack.chapitreId === "number") {
      const [chapitre] = await this.base.select<{ id: number }>(
        "SELECT id FROM chapitre WHERE id = ? AND cours_id = ?",
        [pack.chapitreId, pack.coursId],
      );
      chapitreId = chapitre?.id ?? null;
    }

    await this.base.execute(
      "INSERT OR REPLACE INTO seance (id, cours_id, date, heure_debut, heure_fin, chapitre_id, methode, contenu, " +
        "travail_donne, objectifs, supports, observations, echeance, statut, origine) " +
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', NULL, 'brouillon', 'mobile')",
      [
        pack.packId,
        pack.coursId,
        pack.date,
        pack.heureDebut,
        pack.heureFin,
        chapitreId,
        contenu.methode,
        contenu.contenu,
        contenu.travailDonne,
      ],
    );
    for (const tranche of tranches(contenu.presences)) {
      await this.base.execute(
        "INSERT OR REPLACE INTO presence (seance_id, etudiant_id, statut) VALUES " + groupes(tranche.length, 3),
        tranche.flatMap((p): ValeurLiee[] => [pack.packId, p.etudiantId, p.statut]),
      );
    }
    // An earlier attempt cut short may have left this session's events.
    await this.base.execute("DELETE FROM evenement WHERE seance_id = ?", [pack.packId]);
    for (const tranche of tranches(contenu.evenements)) {
      await this.base.execute(
        "INSERT INTO evenement (cours_id, etudiant_id, seance_id, valeur, motif, date) VALUES " +
          groupes(tranche.length, 6),
        tranche.flatMap((e): ValeurLiee[] => [pack.coursId, e.etudiantId, pack.packId, e.valeur, e.motif, pack.date]),
      );
    }
    await this.base.execute("INSERT OR IGNORE INTO import_log (pack_id, date_import) VALUES (?, ?)", [
      pack.packId,
      dateDuJourUtc(),
    ]);
    return { statut: "importee", seanceId: pack.packId, coursId: pack.coursId };
  }

  // Only an earlier attempt of this same pack may be replaced: a session
  // recorded here, or one of another course, keeps its id to itself.
  private async verifierSeanceExistante(pack: PackSeance): Promise<void> {
    const [existante] = await this.base.select<{ cours_id: number; origine: string }>(
      "SELECT cours_id, origine FROM seance WHERE id = ?",
      [pack.packId],
    );
    if (!existante) return;
    if (existante.origine !== "mobile") throw refus("son identifiant est celui d'une séance saisie sur ce poste");
    if (existante.cours_id !== pack.coursId) throw refus("son identifiant est celui d'une séance d'un autre cours");
  }

  private async verifierEtudiants(ids: readonly number[]): Promise<void> {
    const distincts = [...new Set(ids)];
    const connus = new Set<number>();
    for (const tranche of tranches(distincts)) {
      const lignes = await this.base.select<{ id: number }>(
        "SELECT id FROM etudiant WHERE id IN (" + marqueurs(tranche.length) + ")",
        tranche,
      );
      for (const l of lignes) connus.add(l.id);
    }
    const inconnus = distincts.filter((id) => !connus.has(id)).length;
    if (inconnus > 0) throw refus(`${inconnus} étudiant(s) du pack introuvable(s) sur ce poste`);
  }
}
