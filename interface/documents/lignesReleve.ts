import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { Cellule } from "./classeurEnOctets";
import { nombreFrancais } from "@velmor/core/formats";
import type { OptionsExport } from "./piecesDocument";

// Hundredths by ×100 then Math.round on purpose: 2.675 gives 2.68 here,
// where formaterNombre writes 2,67.
function centiemes(x: number): number {
  return Math.round(x * 100) / 100;
}

// The mark report, for the workbook sheet "Relevé" or the CSV text.
export function lignesReleve(
  donnees: DonneesCours,
  resultats: ReadonlyMap<number, ResultatCC>,
  options: OptionsExport,
): Cellule[][] {
  const { params } = donnees;
  const bareme = nombreFrancais(params.bareme);
  const entete: Cellule[] = [
    "N°",
    "Nom",
    "Prénom",
    "Matricule",
    ...donnees.evaluations.map(
      (e) => `${e.libelle} (/${nombreFrancais(e.bareme)}, coef ${nombreFrancais(e.coefficient)})`,
    ),
    `Moyenne (/${bareme})`,
    ...(options.detailPresence
      ? ["Taux de présence", `Points présence (/${nombreFrancais(params.presenceMax)})`, "Bonus net"]
      : []),
    `CC final (/${bareme})`,
  ];
  const lignes: Cellule[][] = [entete];
  for (const etudiant of donnees.etudiants) {
    const r = resultats.get(etudiant.id);
    if (!r) continue;
    lignes.push([
      etudiant.numero,
      etudiant.nom,
      etudiant.prenom,
      etudiant.matricule,
      ...donnees.evaluations.map((e) => donnees.notes.get(e.id)?.get(etudiant.id) ?? ""),
      r.moyenne === null ? "" : centiemes(r.moyenne),
      ...(options.detailPresence ? [r.taux === null ? "" : centiemes(r.taux), r.pointsPresence, r.bonusNet] : []),
      centiemes(r.ccFinal),
    ]);
  }
  return lignes;
}
