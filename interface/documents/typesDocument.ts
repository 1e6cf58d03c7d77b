import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement } from "@velmor/core/modeles";
import type { Cellule } from "./classeurEnOctets";
import type { FormatEnregistrement } from "./enregistrerSous";
import { lignesReleve } from "./lignesReleve";
import type { GenrePdf } from "./demandePdf";
import { lignesPresence } from "./pdfPresence";
import { lignesVelmor } from "./pdfVelmor";
import type { OptionsExport } from "./piecesDocument";
import { rendrePdf } from "./rendrePdf";

export type IdDocument = "velmor" | "releve" | "presence" | "justificatifs";
export type FormatDocument = "pdf" | "xlsx" | "csv";

export interface TypeDocument {
  id: IdDocument;
  libelle: string;
  // The first is the default.
  formats: readonly FormatDocument[];
  prefixe: string;
}

export const typesDocument: readonly TypeDocument[] = [
  { id: "velmor", libelle: "Velmor de texte", formats: ["pdf", "xlsx"], prefixe: "velmor-de-texte" },
  { id: "releve", libelle: "Relevé de notes", formats: ["xlsx", "csv"], prefixe: "releve-de-notes" },
  { id: "presence", libelle: "Feuille de présence", formats: ["pdf", "xlsx"], prefixe: "feuille-de-presence" },
  { id: "justificatifs", libelle: "Justificatifs individuels", formats: ["pdf"], prefixe: "justificatifs" },
];

export const libellesFormat: Readonly<Record<FormatDocument, string>> = { pdf: "PDF", xlsx: "Excel", csv: "CSV" };

export function typeDocument(id: IdDocument): TypeDocument {
  return typesDocument.find((t) => t.id === id) ?? typesDocument[0]!;
}

// The chosen format when the kind offers it, else the kind's first.
export function formatEffectif(id: IdDocument, choisi: FormatDocument): FormatDocument {
  const { formats } = typeDocument(id);
  return formats.includes(choisi) ? choisi : (formats[0] ?? "pdf");
}

export interface DocumentProduit {
  contenu: Uint8Array | string;
  format: FormatEnregistrement;
}

// Builds the whole document in memory, before any dialog opens. The PDF and
// spreadsheet libraries are loaded on the first document that needs them,
// not with the page; PDFs are drawn off the page's thread, and
// `surAvancement` hears how far the drawing is, from 0 to 1.
export async function produireDocument(
  id: IdDocument,
  format: FormatDocument,
  donnees: DonneesCours,
  resultats: ReadonlyMap<number, ResultatCC>,
  etablissement: Etablissement | null,
  options: OptionsExport,
  surAvancement?: (fraction: number) => void,
): Promise<DocumentProduit> {
  const enPdf = async (genre: GenrePdf): Promise<DocumentProduit> => {
    const ids = donnees.etudiants.map((e) => e.id);
    const contenu = await rendrePdf({ genre, donnees, resultats, etablissement, options, ids }, surAvancement);
    return { contenu, format: "pdf" };
  };
  const enClasseur = async (nom: string, lignes: readonly (readonly Cellule[])[]): Promise<DocumentProduit> => {
    const { classeurEnOctets } = await import("./classeurEnOctets");
    return { contenu: classeurEnOctets([{ nom, lignes }]), format: "xlsx" };
  };
  switch (id) {
    case "velmor":
      return format === "xlsx" ? enClasseur("Velmor de texte", lignesVelmor(donnees)) : enPdf("velmor");
    case "releve": {
      const lignes = lignesReleve(donnees, resultats, options);
      if (format !== "csv") return enClasseur("Relevé", lignes);
      const { lignesEnCsv } = await import("./lignesEnCsv");
      return { contenu: lignesEnCsv(lignes), format: "csv" };
    }
    case "presence":
      if (format === "xlsx") return enClasseur("Présences", lignesPresence(donnees));
      return enPdf(options.parSeance ? "emargement" : "presence");
    case "justificatifs":
      return enPdf("justificatifs");
  }
}
