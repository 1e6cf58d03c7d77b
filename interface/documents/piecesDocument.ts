// What the PDF documents share. The documents cannot read the stylesheet, so
// they carry their own colours.

import type { Content, ContentTable, CustomTableLayout, TableCell } from "pdfmake/interfaces";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement } from "@velmor/core/modeles";

export const couleurSecondaire = "#5D6356";
export const couleurFilet = "#D2D5CB";
export const couleurEncre = "#13160F";

// The text area of an A4 page with the documents' margins (36 points
// around a landscape page, 40 around a portrait one, 44 at the foot).
export const pagePaysage = { largeur: 841.89 - 36 - 36, hauteur: 595.28 - 36 - 44 };
export const pagePortrait = { largeur: 595.28 - 40 - 40, hauteur: 841.89 - 40 - 44 };

export interface OptionsExport {
  enTete: boolean;
  signature: boolean;
  detailPresence: boolean;
  parSeance: boolean;
}

export const optionsExportDefaut: Readonly<OptionsExport> = Object.freeze({
  enTete: true,
  signature: true,
  detailPresence: true,
  parSeance: false,
});

export function libelleMethode(methode: string): string {
  return methode === "Evaluation" ? "Évaluation" : methode;
}

export function enteteEtablissement(etablissement: Etablissement | null, options: OptionsExport): Content[] {
  if (!options.enTete || !etablissement) return [];
  const blocs: Content[] = [{ text: etablissement.enteteExport || etablissement.nom, bold: true, fontSize: 13 }];
  if (etablissement.mention) {
    blocs.push({ text: etablissement.mention, fontSize: 10, color: couleurSecondaire, margin: [0, 1, 0, 0] });
  }
  // 515 points, the text width of a portrait page, in both orientations.
  blocs.push({
    canvas: [{ type: "line", x1: 0, y1: 6, x2: 515, y2: 6, lineWidth: 0.8, lineColor: couleurEncre }],
    margin: [0, 0, 0, 10],
  });
  return blocs;
}

export function titreDocument(titre: string, donnees: DonneesCours): Content[] {
  const { resume } = donnees;
  return [
    { text: titre, bold: true, fontSize: 16, margin: [0, 0, 0, 2] },
    {
      text: `${resume.cours.matiere} \u00b7 ${resume.classeLibelle} \u00b7 ${resume.cours.semestre}`,
      fontSize: 10,
      color: couleurSecondaire,
      margin: [0, 0, 0, 12],
    },
  ];
}

function caseSignature(libelle: string): TableCell {
  return {
    stack: [
      { text: libelle, fontSize: 9, color: couleurSecondaire },
      { text: "\n\n\nDate et signature :", fontSize: 8, color: couleurSecondaire },
    ],
    margin: [6, 6, 6, 18],
  };
}

export function zoneSignature(options: OptionsExport): Content[] {
  if (!options.signature) return [];
  const cadre: CustomTableLayout = {
    hLineWidth: () => 1,
    vLineWidth: () => 1,
    hLineColor: () => couleurFilet,
    vLineColor: () => couleurFilet,
  };
  // Kept whole: split, its lines "Date et signature :" end alone on a page.
  const zone: ContentTable = {
    unbreakable: true,
    margin: [0, 24, 0, 0],
    table: { widths: ["*", "*"], body: [[caseSignature("L'enseignant"), caseSignature("Pour l'établissement")]] },
    layout: cadre,
  };
  return [zone];
}

export function cellulesEntete(textes: readonly string[]): TableCell[] {
  return textes.map((text) => ({ text, bold: true, fontSize: 8, color: couleurSecondaire }));
}

export const dispositionTableau: CustomTableLayout = {
  hLineWidth: () => 0.5,
  hLineColor: () => couleurFilet,
  vLineWidth: () => 0,
  paddingTop: () => 4,
  paddingBottom: () => 4,
};

// A day as the short date format writes it ("6 oct."), rather than a
// stored text it gives back as it is.
export const dateCourte = /^\d{1,2} \p{L}+\.?$/u;
