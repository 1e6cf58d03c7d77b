// One justification page per student: how the result was computed, the
// course's rule, the attendance and the bonus and malus entries.

import type { Content, CustomTableLayout, TableCell, TDocumentDefinitions } from "pdfmake/interfaces";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterCreditees, formaterNombre, formaterSigne } from "@velmor/core/formats";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Etudiant } from "@velmor/core/modeles";
import type { Etablissement } from "../donnees/modeles";
import { libellesStatut } from "../fondation/statuts";
import { numerosSeances } from "./pdfVelmor";
import {
  cellulesEntete,
  couleurEncre,
  couleurSecondaire,
  dispositionTableau,
  enteteEtablissement,
  libelleMethode,
  titreDocument,
  zoneSignature,
} from "./piecesDocument";
import { nombreFrancais } from "@velmor/core/formats";
import { pourcentage } from "@velmor/core/pourcentage";
import type { OptionsExport } from "./piecesDocument";

// Only the rule above the final result.
export const dispositionCalcul: CustomTableLayout = {
  hLineWidth: (i, noeud) => (i === noeud.table.body.length - 1 ? 1.2 : 0),
  hLineColor: () => couleurEncre,
  vLineWidth: () => 0,
  paddingTop: () => 3,
  paddingBottom: () => 3,
};

const intertitre = (text: string, dessus: number): Content => ({ text, bold: true, fontSize: 10, margin: [0, dessus, 0, 4] });

function ligneCalcul(libelle: string, note: string, valeur: string): TableCell[] {
  return [
    { text: libelle, fontSize: 10 },
    { text: note, fontSize: 8, color: couleurSecondaire, alignment: "right" },
    { text: valeur, fontSize: 10, alignment: "right" },
  ];
}

function tableCalcul(donnees: DonneesCours, r: ResultatCC): Content {
  const { params } = donnees;
  const s = r.nbEvenements > 1 ? "s" : "";
  return {
    table: {
      widths: ["*", 130, 60],
      body: [
        ligneCalcul(
          "Moyenne des évaluations",
          r.coefTotal > 0 ? `coefficients : ${nombreFrancais(r.coefTotal)}` : "aucune note",
          r.moyenne === null ? "\u2014" : formaterNombre(r.moyenne),
        ),
        ligneCalcul(
          "Points de présence",
          r.taux === null
            ? "aucune séance comptabilisée"
            : `${formaterCreditees(r.creditees)}/${r.comptabilisees} séances \u00b7 ${pourcentage(r.taux)} %`,
          r.taux === null ? "\u2014" : `+ ${formaterNombre(r.pointsPresence)}`,
        ),
        ligneCalcul(
          "Bonus net",
          `${r.nbEvenements} événement${s}, borné à \u00b1${formaterNombre(params.bonusNetMax)}`,
          r.bonusNet === 0 ? "0,00" : formaterSigne(r.bonusNet),
        ),
        [
          { text: `CC final (/${nombreFrancais(params.bareme)})`, bold: true, fontSize: 11 },
          { text: "", border: [false, true, false, false] },
          { text: formaterNombre(r.ccFinal), bold: true, fontSize: 13, alignment: "right" },
        ],
      ],
    },
    layout: dispositionCalcul,
  };
}

export function regleCours(donnees: DonneesCours): string {
  const p = donnees.params;
  const justifie = p.justifieNeutralise ? "neutralisée" : "comptée comme absence";
  return (
    `Règle du cours : présence sur ${formaterNombre(p.presenceMax, 1)} points au prorata des séances \u00b7 ` +
    `retard = ${formaterNombre(p.retardCredit, 2)} séance \u00b7 absence justifiée ${justifie} \u00b7 ` +
    `CC borné à [0 ; ${nombreFrancais(p.bareme)}].`
  );
}

function tablePresences(donnees: DonneesCours, etudiantId: number): Content {
  const numeros = numerosSeances(donnees);
  const lignes: TableCell[][] = [];
  for (const seance of donnees.seancesTenues) {
    const statut = donnees.presencesParSeance.get(seance.id)?.get(etudiantId);
    if (!statut) continue;
    lignes.push([
      { text: String(numeros.get(seance.id) ?? 0), fontSize: 8, color: couleurSecondaire },
      { text: formaterDateCourte(seance.date), fontSize: 9 },
      { text: seance.contenu || libelleMethode(seance.methode), fontSize: 9 },
      { text: libellesStatut[statut], fontSize: 9 },
    ]);
  }
  return {
    table: { headerRows: 1, widths: [24, 60, "*", 60], body: [cellulesEntete(["N°", "Date", "Séance", "Statut"]), ...lignes] },
    layout: dispositionTableau,
  };
}

function sectionEvenements(donnees: DonneesCours, etudiantId: number): Content[] {
  const siens = donnees.evenements.filter((e) => e.etudiantId === etudiantId);
  if (siens.length === 0) return [];
  return [
    intertitre("Bonus et malus consignés", 12),
    {
      table: {
        headerRows: 1,
        widths: [50, 60, "*"],
        body: [
          cellulesEntete(["Valeur", "Date", "Motif"]),
          ...siens.map((e): TableCell[] => [
            { text: formaterSigne(e.valeur), fontSize: 9 },
            { text: formaterDateCourte(e.date), fontSize: 9 },
            { text: e.motif || "\u2014", fontSize: 9 },
          ]),
        ],
      },
      layout: dispositionTableau,
    },
  ];
}

function identite(e: Etudiant): string {
  const matricule = e.matricule ? ` \u00b7 matricule ${e.matricule}` : "";
  return `${e.prenom} ${e.nom} \u2014 n° ${e.numero}${matricule}`;
}

export function blocJustificatif(
  donnees: DonneesCours,
  resultats: ReadonlyMap<number, ResultatCC>,
  etudiantId: number,
  etablissement: Etablissement | null,
  options: OptionsExport,
  dernier: boolean,
): Content {
  const etudiant = donnees.etudiants.find((e) => e.id === etudiantId);
  const resultat = resultats.get(etudiantId);
  if (!etudiant || !resultat) return { text: "" };
  return {
    stack: [
      ...enteteEtablissement(etablissement, options),
      ...titreDocument("Justificatif de contrôle continu", donnees),
      { text: identite(etudiant), bold: true, fontSize: 12, margin: [0, 0, 0, 10] },
      intertitre("Détail du calcul", 4),
      tableCalcul(donnees, resultat),
      { text: regleCours(donnees), fontSize: 8, color: couleurSecondaire, margin: [0, 6, 0, 12] },
      intertitre("Relevé de présence", 4),
      tablePresences(donnees, etudiantId),
      ...sectionEvenements(donnees, etudiantId),
      ...zoneSignature(options),
    ],
    ...(dernier ? {} : { pageBreak: "after" as const }),
  };
}

export function pdfJustificatifs(
  donnees: DonneesCours,
  resultats: ReadonlyMap<number, ResultatCC>,
  etablissement: Etablissement | null,
  options: OptionsExport,
  ids: readonly number[],
): TDocumentDefinitions {
  // The last page that has content, so that an id without a result at the
  // end leaves no blank page behind.
  const participants = new Set(donnees.etudiants.map((e) => e.id));
  const dernier = ids.findLastIndex((id) => participants.has(id) && resultats.has(id));
  return {
    pageSize: "A4",
    pageOrientation: "portrait",
    pageMargins: [40, 40, 40, 44],
    defaultStyle: { fontSize: 9 },
    content: ids.map((id, i) => blocJustificatif(donnees, resultats, id, etablissement, options, i === dernier)),
  };
}
