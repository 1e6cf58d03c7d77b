// What the PDF documents share. The documents cannot read the stylesheet, so
// they carry their own colours.

import type { Content, ContentTable, CustomTableLayout, Size, TableCell } from "pdfmake/interfaces";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement } from "@velmor/core/modeles";

export const couleurSecondaire = "#5D6356";
export const couleurFilet = "#D2D5CB";
export const couleurEncre = "#13160F";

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

// The padding every cell of `dispositionTableau` has: 4 points on each side.
const rembourrage = 4;

export interface TableauSuivi {
  widths: Size[];
  // Repeated at the top of every page the table runs onto.
  entete: TableCell[][];
  lignes: TableCell[][];
  disposition?: CustomTableLayout;
  // Blocks after the table (a total, a legend, the signature zone), drawn on
  // the page of its last rows.
  fin?: Content[];
  // How many last rows go with `fin`; 0 puts it after the table, free.
  garder?: number;
  // False for a table whose rows may be taller than a page: the renderer
  // drops such a row whole rather than move it, so those rows break instead.
  lignesEntieres?: boolean;
}

// A table that flows over pages without cutting a row in two, its head
// repeated on each page and never alone at the foot of one. The last rows
// and `fin` are one row of the table, a table of their own in it drawn on
// the same columns: they change page together, under the repeated head.
export function tableauSuivi(t: TableauSuivi): Content[] {
  const disposition = t.disposition ?? dispositionTableau;
  const fin = t.fin ?? [];
  const lignesEntieres = t.lignesEntieres ?? true;
  const garder = fin.length === 0 || !lignesEntieres ? 0 : Math.min(t.garder ?? 2, t.lignes.length);
  const corps = [...t.entete, ...t.lignes.slice(0, t.lignes.length - garder)];
  if (garder > 0) {
    const queue: TableCell = {
      colSpan: t.widths.length,
      margin: [-rembourrage, -rembourrage, -rembourrage, -rembourrage],
      stack: [
        {
          table: { widths: [...t.widths], body: t.lignes.slice(-garder) },
          // The rule above is the outer table's.
          layout: {
            ...disposition,
            hLineWidth: (i, noeud) => (i === 0 ? 0 : (disposition.hLineWidth?.(i, noeud) ?? 1)),
          },
        },
        ...fin,
      ],
    };
    corps.push([queue, ...t.widths.slice(1).map((): TableCell => ({}))]);
  }
  const dernier = corps.length;
  const tableau: ContentTable = {
    table: {
      headerRows: t.entete.length,
      keepWithHeaderRows: 1,
      dontBreakRows: lignesEntieres,
      widths: t.widths,
      body: corps,
    },
    layout:
      garder > 0
        ? { ...disposition, hLineWidth: (i, noeud) => (i === dernier ? 0 : (disposition.hLineWidth?.(i, noeud) ?? 1)) }
        : disposition,
  };
  return garder > 0 ? [tableau] : [tableau, ...fin];
}
