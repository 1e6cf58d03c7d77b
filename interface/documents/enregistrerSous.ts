import { chooseSavePath, writeBytes, writeText } from "../hote/hote";
import type { FiltreDialogue } from "../hote/commandes";

export type FormatEnregistrement = "pdf" | "xlsx" | "csv" | "pack";

export const filtresEnregistrement: Readonly<Record<FormatEnregistrement, FiltreDialogue>> = {
  pdf: { name: "Document PDF", extensions: ["pdf"] },
  xlsx: { name: "Classeur Excel", extensions: ["xlsx"] },
  csv: { name: "Fichier CSV", extensions: ["csv"] },
  pack: { name: "Pack Velmor", extensions: ["pack"] },
};

// The content is complete before the dialog opens. The path is written as
// the dialog gives it; null when the teacher cancels, and nothing written.
export async function enregistrerSous(
  contenu: Uint8Array | string,
  nomSuggere: string,
  format: FormatEnregistrement,
): Promise<string | null> {
  const chemin = await chooseSavePath({
    defaultPath: `${nomSuggere}.${format}`,
    filters: [filtresEnregistrement[format]],
  });
  if (chemin === null) return null;
  if (typeof contenu === "string") await writeText(chemin, contenu);
  else await writeBytes(chemin, contenu);
  return chemin;
}
