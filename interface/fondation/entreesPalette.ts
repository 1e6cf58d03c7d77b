import type { ResumeCours } from "@velmor/core/modeles";
import { correspondARecherche } from "@velmor/core/recherche";

export interface EntreePalette {
  cle: string;
  libelle: string;
  sous: string;
  cible: string;
}

export const maxResultats = 8;

const entreesFixes: readonly EntreePalette[] = [
  {
    cle: "mes enseignements accueil aujourd'hui appel",
    libelle: "Mes enseignements",
    sous: "Accueil : avancement, prochain cours, appel",
    cible: "/",
  },
  {
    cle: "établissements classes étudiants listes coller",
    libelle: "Établissements et classes",
    sous: "Listes d'étudiants",
    cible: "/classes",
  },
  {
    cle: "nouveau cours créer matière",
    libelle: "Nouveau cours",
    sous: "Rattaché à une classe existante",
    cible: "/cours/nouveau",
  },
  {
    cle: "assistant rentrée établissement classe étudiants cours",
    libelle: "Assistant de rentrée",
    sous: "Les quatre étapes enchaînées",
    cible: "/assistant",
  },
  {
    cle: "réglages sauvegarde base velmor.db copies mobile export import pack",
    libelle: "Réglages et sauvegarde",
    sous: "velmor.db, copies de sécurité, transfert mobile",
    cible: "/reglages",
  },
];

// `lignesClasse`: each course's class label with what tells look-alike
// courses apart.
export function construireEntrees(
  cours: readonly ResumeCours[],
  lignesClasse: ReadonlyMap<number, string> = new Map(),
): EntreePalette[] {
  const parCours = cours.map((r) => ({
    cle: [r.cours.matiere, r.classeLibelle, r.etablissementNom, r.cours.semestre].join(" "),
    libelle: r.cours.matiere,
    sous: `${r.classeLibelle} \u00b7 ${r.etablissementNom} \u00b7 ${r.cours.semestre}`,
    cible: `/cours/${r.cours.id}`,
  }));
  const notes = cours.map((r) => ({
    cle: `notes cc saisie ${r.cours.matiere} ${r.classeLibelle}`,
    libelle: `Notes et CC \u2014 ${r.cours.matiere}`,
    sous: lignesClasse.get(r.cours.id) ?? r.classeLibelle,
    cible: `/cours/${r.cours.id}/notes`,
  }));
  return [...parCours, ...notes, ...entreesFixes];
}

// As the student search: case is ignored, accents are not, the Unicode form
// of either side does not count, and the text is taken as typed.
export function filtrerEntrees(entrees: readonly EntreePalette[], texte: string): EntreePalette[] {
  return entrees.filter((e) => correspondARecherche(e.cle, texte)).slice(0, maxResultats);
}
