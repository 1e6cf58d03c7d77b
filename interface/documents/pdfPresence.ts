// The attendance grid: students by held session, with each one's rate.

import type {
  Content,
  ContentStack,
  CustomTableLayout,
  Node,
  Size,
  TableCell,
  TDocumentDefinitions,
} from "pdfmake/interfaces";
import { mesurerAssiduite } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Etablissement, Seance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { lettresStatut } from "../fondation/statuts";
import type { Cellule } from "./classeurEnOctets";
import {
  cellulesEntete,
  couleurEncre,
  couleurSecondaire,
  dateCourte,
  dispositionTableau,
  enteteEtablissement,
  pagePaysage,
  titreDocument,
  zoneSignature,
} from "./piecesDocument";
import { pourcentage } from "@velmor/core/pourcentage";
import type { OptionsExport } from "./piecesDocument";
import { largeurTexte } from "./mesureTexte";
import { tableauSuivi } from "./tableauSuivi";

// The stylesheet's --rouge, --ambre, --bleu and --encre.
export const couleursStatutPdf: Readonly<Record<StatutPresence, string>> = {
  absent: "#BE3A2B",
  retard: "#B0770F",
  justifie: "#2C4E86",
  present: couleurEncre,
};

// A heading stays on one line (a "*" column is never narrower than a text
// that does not wrap): a grid holds as many sessions as the widest heading
// lets stand side by side, at most this many, the identity and rate
// columns repeated.
export const seancesParGrille = 20;

// Landscape text width less the identity and rate columns and their
// padding; a session column has 1 point of padding on each side.
export const largeurSeances = 841.89 - 36 - 36 - (16 + 110 + 34) - 3 * 8;
export const rembourrageSeance = 1;

// The widest "d MMM" heading of the year in bold at size 7 ("31 mars"
// takes 25.65 points).
export const largeurDateCourte = 26;

// Any other heading is a stored text that is not a date.
export function largeurTitre(titre: string): number {
  return dateCourte.test(titre) ? largeurDateCourte : Math.ceil(largeurTexte(titre, 7, true));
}

export function capaciteGrille(titres: readonly string[]): number {
  const largeur = Math.max(largeurDateCourte, ...titres.map(largeurTitre)) + 2 * rembourrageSeance;
  return Math.max(1, Math.min(seancesParGrille, Math.floor(largeurSeances / largeur)));
}

export const legendePresence =
  "P = présent \u00b7 R = retard \u00b7 A = absent \u00b7 J = absence justifiée \u00b7 \u00ab \u00b7 \u00bb = appel non enregistré";

export function tauxPresence(donnees: DonneesCours, etudiantId: number): string {
  const { taux } = mesurerAssiduite(donnees.presencesParEtudiant.get(etudiantId) ?? [], donnees.params);
  return taux === null ? "\u2014" : `${pourcentage(taux)} %`;
}

// Held sessions cut into grids of at most `capacite`, as balanced as possible.
export function decouperSeances<T>(seances: readonly T[], capacite = seancesParGrille): T[][] {
  if (seances.length <= capacite) return [[...seances]];
  const grilles = Math.ceil(seances.length / capacite);
  const taille = Math.ceil(seances.length / grilles);
  const parts: T[][] = [];
  for (let i = 0; i < seances.length; i += taille) parts.push(seances.slice(i, i + taille));
  return parts;
}

// The session columns, between the two identity columns and the rate.
function dispositionGrille(seances: number): CustomTableLayout {
  const rembourrage = (i: number) => (i >= 2 && i < 2 + seances ? rembourrageSeance : 4);
  return { ...dispositionTableau, paddingLeft: rembourrage, paddingRight: rembourrage };
}

function entete(seances: readonly Seance[]): TableCell[] {
  return [
    ...cellulesEntete(["N°", "Étudiant"]),
    ...seances.map((s): TableCell => ({
      text: formaterDateCourte(s.date),
      bold: true,
      fontSize: 7,
      color: couleurSecondaire,
      alignment: "center",
      noWrap: true,
    })),
    ...cellulesEntete(["Taux"]),
  ];
}

function lignes(donnees: DonneesCours, seances: readonly Seance[], fin: string): TableCell[][] {
  return donnees.etudiants.map((etudiant, rang): TableCell[] => [
    { text: etudiant.numero, fontSize: 8, color: couleurSecondaire },
    { text: `${etudiant.nom} ${etudiant.prenom}`, fontSize: 9 },
    ...seances.map((s): TableCell => {
      const statut = donnees.presencesParSeance.get(s.id)?.get(etudiant.id);
      return {
        text: statut ? lettresStatut[statut] : "\u00b7",
        alignment: "center",
        fontSize: 9,
        color: statut ? couleursStatutPdf[statut] : couleurEncre,
      };
    }),
    {
      text: tauxPresence(donnees, etudiant.id),
      fontSize: 8,
      alignment: "right",
      ...(rang === donnees.etudiants.length - 1 ? { id: fin } : {}),
    },
  ]);
}

const prefixeGrille = "grille-";
const prefixeFin = "fin-grille-";

// A grid after the first that would run onto the next page starts there:
// its head at the top, no more under the previous grid's last rows. The
// first one stays under the title. A row moved whole to the next page keeps
// the page it was begun on, but for a text with an id: each grid's last
// rate has one, so the grid's pages end where it really ends. (One
// parameter: the renderer lists the other nodes of the page for more.)
export function grilleSurPageNeuve(noeud: Node): boolean {
  return (
    typeof noeud.id === "string" &&
    noeud.id.startsWith(prefixeGrille) &&
    noeud.id !== `${prefixeGrille}1` &&
    noeud.pageNumbers.length > 1
  );
}

export function pdfPresence(
  donnees: DonneesCours,
  etablissement: Etablissement | null,
  options: OptionsExport,
): TDocumentDefinitions {
  const tenues = donnees.seancesTenues;
  const parties = decouperSeances(tenues, capaciteGrille(tenues.map((s) => formaterDateCourte(s.date))));
  const legende: Content = { text: legendePresence, fontSize: 8, color: couleurSecondaire, margin: [0, 8, 0, 0] };
  const grilles = parties.map((seances, i): Content => {
    const derniere = i === parties.length - 1;
    // The renderer hands a block's id to the page break test.
    const bloc: ContentStack & { id: string } = {
      id: `${prefixeGrille}${i + 1}`,
      stack: tableauSuivi({
        widths: [16, 110, ...seances.map((): Size => "*"), 34],
        entete: [entete(seances)],
        lignes: lignes(donnees, seances, `${prefixeFin}${i + 1}`),
        disposition: dispositionGrille(seances.length),
        // The legend and the signature zone end the last grid's page.
        fin: derniere ? [legende, ...zoneSignature(options)] : [],
        page: pagePaysage,
      }),
      ...(i === 0 ? {} : { margin: [0, 12, 0, 0] }),
    };
    return bloc;
  });
  return {
    pageSize: "A4",
    pageOrientation: "landscape",
    pageMargins: [36, 36, 36, 44],
    defaultStyle: { fontSize: 9 },
    pageBreakBefore: grilleSurPageNeuve,
    content: [
      ...enteteEtablissement(etablissement, options),
      ...titreDocument("Feuille de présence", donnees),
      ...grilles,
    ],
  };
}

// The sheet "Présences": dates as stored, letters or empty cells.
export function lignesPresence(donnees: DonneesCours): Cellule[][] {
  return [
    ["N°", "Nom", "Prénom", ...donnees.seancesTenues.map((s) => s.date)],
    ...donnees.etudiants.map((e): Cellule[] => [
      e.numero,
      e.nom,
      e.prenom,
      ...donnees.seancesTenues.map((s) => {
        const statut = donnees.presencesParSeance.get(s.id)?.get(e.id);
        return statut ? lettresStatut[statut] : "";
      }),
    ]),
  ];
}
