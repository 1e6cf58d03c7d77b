import { utils } from "xlsx";
import type { Cellule } from "./classeurEnOctets";

// SheetJS pads short rows, quotes a field holding ";", a line feed or a
// double quote (and the bare text ID), and writes numbers in the general
// style with a point. Not XLSX.write with bookType "csv": it adds a BOM.
export function lignesEnCsv(lignes: readonly (readonly Cellule[])[]): string {
  if (lignes.length === 0) return "";
  return utils.sheet_to_csv(utils.aoa_to_sheet(lignes.map((ligne) => [...ligne])), { FS: ";" });
}
