import type { BilanListe } from "@velmor/core/listeCollee";
import type { Etudiant } from "@velmor/core/modeles";
import { correspondARecherche } from "@velmor/core/recherche";
import { formeDeComparaison } from "@velmor/core/texteNormalise";
import { formaterNumero } from "../donnees/depots/DepotEtudiants";

export interface ValeursSaisie {
  nom: string;
  prenom: string;
  matricule: string;
}

export const etudiantVide: Readonly<ValeursSaisie> = Object.freeze({ nom: "", prenom: "", matricule: "" });

export const compterActifs = (etudiants: readonly Etudiant[]) => etudiants.filter((e) => e.statut === "actif").length;

const texteCherche = (e: Etudiant) => `${e.nom} ${e.prenom} ${e.matricule}`;

// Each student's searched text in its compared form, made once per list: a
// hall of many thousands is then searched at each key without a stall.
export const formesDeRecherche = (etudiants: readonly Etudiant[]): string[] =>
  etudiants.map((e) => formeDeComparaison(texteCherche(e)));

export function etudiantsAffiches(
  etudiants: readonly Etudiant[],
  recherche: string,
  formes?: readonly string[],
): Etudiant[] {
  if (recherche === "") return [...etudiants];
  if (!formes) return etudiants.filter((e) => correspondARecherche(texteCherche(e), recherche));
  const cherche = formeDeComparaison(recherche);
  return etudiants.filter((_, i) => formes[i]!.includes(cherche));
}

// The number the next added student receives: the highest plus one, a number
// that is not one counting 0.
export function prochainNumero(etudiants: readonly Etudiant[]): string {
  let plusHaut = 0;
  for (const e of etudiants) {
    const n = Number(e.numero);
    if (Number.isFinite(n) && n > plusHaut) plusHaut = n;
  }
  return formaterNumero(plusHaut + 1);
}

const pluriel = (n: number, mot: string) => (n > 1 ? `${mot}s` : mot);

export function texteBilan(bilan: BilanListe): string {
  let texte = `${bilan.retenus} ${pluriel(bilan.retenus, "ligne")} ${pluriel(bilan.retenus, "retenue")}`;
  if (bilan.doublons > 0) {
    texte += ` · ${bilan.doublons} ${pluriel(bilan.doublons, "doublon")} ${pluriel(bilan.doublons, "écarté")}`;
  }
  if (bilan.ignores > 0) texte += ` · ${bilan.ignores} ${pluriel(bilan.ignores, "ignorée")}`;
  if (bilan.sansPrenom > 0) texte += " · certaines lignes n'ont pas de prénom, vérifiez l'ordre détecté";
  return texte;
}
