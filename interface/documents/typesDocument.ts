import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Etablissement } from "../donnees/modeles";
import { classeurEnOctets } from "./classeurEnOctets";
import type { FormatEnregistrement } from "./enregistrerSous";
import { lignesEnCsv } from "./lignesEnCsv";
import { lignesReleve } from "./lignesReleve";
import { pdfEmargement } from "./pdfEmargement";
import { pdfEnOctets } from "./pdfEnOctets";
import { pdfJustificatifs } from "./pdfJustificatifs";
import { lignesPresence, pdfPresence } from "./pdfPresence";
import { lignesVelmor, pdfVelmor } from "./pdfVelmor";
import type { OptionsExport } from "./piecesDocument";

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

// Builds the whole document in memory, before any dialog opens.
export async function produireDocument(
  id: IdDocument,
  format: FormatDocument,
  donnees: DonneesCours,
  resultats: ReadonlyMap<number, ResultatCC>,
  etablissement: Etablissement | null,
  options: OptionsExport,
): Promise<DocumentProduit> {
  const enPdf = async (definition: Parameters<typeof pdfEnOctets>[0]): Promise<DocumentProduit> => ({
    contenu: await pdfEnOctets(definition),
    format: "pdf",
  });
  const enClasseur = (nom: string, lignes: Parameters<typeof classeurEnOctets>[0][number]["lignes"]): DocumentProduit => ({
    contenu: classeurEnOctets([{ nom, lignes }]),
    format: "xlsx",
  });
  switch (id) {
    case "velmor":
      return format === "xlsx" ? enClasseur("Velmor de texte", lignesVelmor(donnees)) : enPdf(pdfVelmor(donnees, etablissement, options));
    case "releve":
      return format === "csv"
        ? { contenu: lignesEnCsv(lignesReleve(donnees, resultats, options)), format: "csv" }
        : enClasseur("Relevé", lignesReleve(donnees, resultats, options));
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
