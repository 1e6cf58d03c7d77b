import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement } from "../donnees/modeles";
import type { Cellule } from "./classeurEnOctets";
import type { FormatEnregistrement } from "./enregistrerSous";
import { lignesReleve } from "./lignesReleve";
import { pdfEmargement } from "./pdfEmargement";
import { pdfJustificatifs } from "./pdfJustificatifs";
import { lignesPresence, pdfPresence } from "./pdfPresence";
import { lignesVelmor, pdfVelmor } from "./pdfVelmor";
import type { OptionsExport } from "./piecesDocument";
import type { TDocumentDefinitions } from "pdfmake/interfaces";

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
// not with the page.
export async function produireDocument(
  id: IdDocument,
  format: FormatDocument,
  donnees: DonneesCours,
  resultats: ReadonlyMap<number, ResultatCC>,
  etablissement: Etablissement | null,
  options: OptionsExport,
): Promise<DocumentProduit> {
  const enPdf = async (definition: TDocumentDefinitions): Promise<DocumentProduit> => {
    const { pdfEnOctets } = await import("./pdfEnOctets");
    return { contenu: await pdfEnOctets(definition), format: "pdf" };
  };
  const enClasseur = async (nom: string, lignes: readonly (readonly Cellule[])[]): Promise<DocumentProduit> => {
    const { classeurEnOctets } = await import("./classeurEnOctets");
    return { contenu: classeurEnOctets([{ nom, lignes }]), format: "xlsx" };
  };
  switch (id) {
    case "velmor":
      return format === "xlsx" ? enClasseur("Velmor de texte", lignesVelmor(donnees)) : enPdf(pdfVelmor(donnees, etablissement, options));
    case "releve": {
      const lignes = lignesReleve(donnees, resultats, options);
      if (format !== "csv") return enClasseur("Relevé", lignes);
      const { lignesEnCsv } = await import("./lignesEnCsv");
      return { contenu: lignesEnCsv(lignes), format: "csv" };
    }
    case "presence":
      if (format === "xlsx") return enClasseur("Présences", lignesPresence(donnees));
      return enPdf(
        options.parSeance ? pdfEmargement(donnees, etablissement, options) : pdfPresence(donnees, etablissement, options),
      );
    case "justificatifs":
      return enPdf(
        pdfJustificatifs(donnees, resultats, etablissement, options, donnees.etudiants.map((e) => e.id)),
      );
  }
}
