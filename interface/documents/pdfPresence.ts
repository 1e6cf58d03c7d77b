// The attendance grid: students by held session, with each one's rate.

import type { Content, TableCell, TDocumentDefinitions } from "pdfmake/interfaces";
import { mesurerAssiduite } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Seance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import type { Etablissement } from "../donnees/modeles";
import { lettresStatut } from "../fondation/statuts";
import type { Cellule } from "./classeurEnOctets";
import {
  cellulesEntete,
  couleurEncre,
  couleurSecondaire,
  dispositionTableau,
  enteteEtablissement,
  titreDocument,
  zoneSignature,
} from "./piecesDocument";
import { pourcentage } from "@velmor/core/pourcentage";
import type { OptionsExport } from "./piecesDocument";

// The stylesheet's --rouge, --ambre, --bleu and --encre.
export const couleursStatutPdf: Readonly<Record<StatutPresence, string>> = {
  absent: "#BE3A2B",
  retard: "#B0770F",
  justifie: "#2C4E86",
  present: couleurEncre,
};

// A "*" column is never narrower than its longest word, and the widest date
// word ("mars", "sept.") takes about 16 points in bold at size 7: past some
// 25 sessions a single grid runs off the page. Each grid holds at most this
// many, the identity and rate columns repeated.
export const seancesParGrille = 20;

export const legendePresence =
  "P = présent \u00b7 R = retard \u00b7 A = absent \u00b7 J = absence justifiée \u00b7 \u00ab \u00b7 \u00bb = appel non enregistré";

export function tauxPresence(donnees: DonneesCours, etudiantId: number): string {
  const { taux } = mesurerAssiduite(donnees.presencesParEtudiant.get(etudiantId) ?? [], donnees.params);
  return taux === null ? "\u2014" : `${pourcentage(taux)} %`;
}

// Held sessions cut into grids of equal size, as balanced as possible.
export function decouperSeances<T>(seances: readonly T[]): T[][] {
  if (seances.length <= seancesParGrille) return [[...seances]];
  const grilles = Math.ceil(seances.length / seancesParGrille);
  const taille = Math.ceil(seances.length / grilles);
  const parts: T[][] = [];
  for (let i = 0; i < seances.length; i += taille) parts.push(seances.slice(i, i + taille));
  return parts;
}

function grille(donnees: DonneesCours, seances: readonly Seance[]): Content {
  const entete: TableCell[] = [
    ...cellulesEntete(["N°", "Étudiant"]),
    ...seances.map(
      (s): TableCell => ({
        text: formaterDateCourte(s.date),
        bold: true,
        fontSize: 7,
        color: couleurSecondaire,
        alignment: "center",
      }),
    ),
    ...cellulesEntete(["Taux"]),
  ];
  const lignes = donnees.etudiants.map((etudiant): TableCell[] => [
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
    { text: tauxPresence(donnees, etudiant.id), fontSize: 8, alignment: "right" },
  ]);
  return {
    table: { headerRows: 1, widths: [16, 110, ...seances.map(() => "*"), 34], body: [entete, ...lignes] },
    layout: dispositionTableau,
  };
}

export function pdfPresence(
  donnees: DonneesCours,
  etablissement: Etablissement | null,
  options: OptionsExport,
): TDocumentDefinitions {
  const grilles = decouperSeances(donnees.seancesTenues).map((seances, i): Content => {
    const g = grille(donnees, seances);
    return i === 0 ? g : { stack: [g], margin: [0, 12, 0, 0] };
  });
  return {
    pageSize: "A4",
    pageOrientation: "landscape",
    pageMargins: [36, 36, 36, 44],
    defaultStyle: { fontSize: 9 },
    content: [
      ...enteteEtablissement(etablissement, options),
      ...titreDocument("Feuille de présence", donnees),
      ...grilles,
      { text: legendePresence, fontSize: 8, color: couleurSecondaire, margin: [0, 8, 0, 0] },
      ...zoneSignature(options),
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
