// One sign-in page per held session.

import type { Content, CustomTableLayout, TableCell, TDocumentDefinitions } from "pdfmake/interfaces";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterDateLongue } from "@velmor/core/formatsDates";
import type { Etablissement, Seance } from "@velmor/core/modeles";
import { libellesStatut } from "../fondation/statuts";
import { numerosSeances } from "./pdfVelmor";
import {
  cellulesEntete,
  couleurSecondaire,
  dispositionTableau,
  enteteEtablissement,
  libelleMethode,
  pagePortrait,
  titreDocument,
  zoneSignature,
} from "./piecesDocument";
import type { OptionsExport } from "./piecesDocument";
import { tableauSuivi } from "./tableauSuivi";

// No rule above the session's line.
const dispositionEmargement: CustomTableLayout = {
  ...dispositionTableau,
  hLineWidth: (i) => (i === 0 ? 0 : 0.5),
};

function pageSeance(
  donnees: DonneesCours,
  seance: Seance,
  numero: number,
  etablissement: Etablissement | null,
  options: OptionsExport,
): Content[] {
  const statuts = donnees.presencesParSeance.get(seance.id);
  const lignes = donnees.etudiants.map((etudiant): TableCell[] => {
    const statut = statuts?.get(etudiant.id);
    return [
      { text: etudiant.numero, fontSize: 8, color: couleurSecondaire },
      { text: `${etudiant.nom} ${etudiant.prenom}`, fontSize: 10 },
      { text: statut ? libellesStatut[statut] : "\u2014", fontSize: 9 },
      // An empty box one line of size 12 high: an empty text has the line's
      // height, and unlike a space nothing to draw.
      { text: "", fontSize: 12 },
    ];
  });
  // The session's line is the first row of the table's head: repeated on
  // each page of the session, it says whose page it is.
  const ligneSeance: TableCell[] = [
    {
      text: `Séance ${numero} \u00b7 ${formaterDateLongue(seance.date)} \u00b7 ${seance.heureDebut}\u2013${seance.heureFin} \u00b7 ${libelleMethode(seance.methode)}`,
      fontSize: 10,
      colSpan: 4,
      margin: [-4, -4, 0, 6],
    },
    {},
    {},
    {},
  ];
  return [
    ...enteteEtablissement(etablissement, options),
    ...titreDocument(`Feuille de présence \u2014 séance ${numero}`, donnees),
    ...tableauSuivi({
      widths: [24, "*", 70, 150],
      entete: [ligneSeance, cellulesEntete(["N°", "Étudiant", "Statut", "Signature"])],
      lignes,
      disposition: dispositionEmargement,
      fin: zoneSignature(options),
      page: pagePortrait,
    }),
  ];
}

export function pdfEmargement(
  donnees: DonneesCours,
  etablissement: Etablissement | null,
  options: OptionsExport,
): TDocumentDefinitions {
  const numeros = numerosSeances(donnees);
  const tenues = donnees.seancesTenues;
  return {
    pageSize: "A4",
    pageOrientation: "portrait",
    pageMargins: [40, 40, 40, 44],
    defaultStyle: { fontSize: 9 },
    // No break after the last page, or a blank one would follow.
    content: tenues.map((seance, i): Content => ({
      stack: pageSeance(donnees, seance, numeros.get(seance.id) ?? 0, etablissement, options),
      ...(i < tenues.length - 1 ? { pageBreak: "after" as const } : {}),
    })),
  };
}
