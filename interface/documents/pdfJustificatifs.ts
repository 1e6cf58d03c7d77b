// One justification page per student: how the result was computed, the
// course's rule, the attendance and the bonus and malus entries.

import type { Content, CustomTableLayout, TableCell, TDocumentDefinitions } from "pdfmake/interfaces";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterCreditees, formaterNombre, formaterSigne, nombreFrancais } from "@velmor/core/formats";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Etablissement, Etudiant, Evenement } from "@velmor/core/modeles";
import { tenirSurUneLigne } from "./mesureTexte";
import { ligneDeSuite } from "./ligneDeSuite";
import { listeJustificatif } from "./listeJustificatif";
import { passages, releveJustificatif, sessionsSurUneColonne } from "./releveJustificatif";
import {
  cellulesEntete,
  couleurEncre,
  couleurSecondaire,
  enteteEtablissement,
  titreDocument,
  zoneSignature,
} from "./piecesDocument";
import { pourcentage } from "@velmor/core/pourcentage";
import type { OptionsExport } from "./piecesDocument";

// The page's spacing and the entries' size: as laid down, or tighter when
// the attendance of a long year runs in two columns, to keep it on one page.
interface Mise {
  identite: number;
  intertitre: number;
  calcul: number;
  regle: [number, number];
  evenements: { dessus: number; taille: number; marge: number };
  signature: number | null;
}
const miseOrdinaire: Mise = {
  identite: 10,
  intertitre: 4,
  calcul: 3,
  regle: [6, 12],
  evenements: { dessus: 12, taille: 9, marge: 4 },
  signature: null,
};
const miseSerree: Mise = {
  identite: 4,
  intertitre: 2,
  calcul: 2,
  regle: [3, 5],
  evenements: { dessus: 6, taille: 8, marge: 2 },
  signature: 10,
};

// Only the rule above the final result.
function disposerCalcul(marge: number): CustomTableLayout {
  return {
    hLineWidth: (i, noeud) => (i === noeud.table.body.length - 1 ? 1.2 : 0),
    hLineColor: () => couleurEncre,
    vLineWidth: () => 0,
    paddingTop: () => marge,
    paddingBottom: () => marge,
  };
}
export const dispositionCalcul = disposerCalcul(miseOrdinaire.calcul);

const intertitre = (text: string, marge: number): Content => ({
  text,
  bold: true,
  fontSize: 10,
  margin: [0, marge, 0, marge],
});

function ligneCalcul(libelle: string, note: string, valeur: string): TableCell[] {
  return [
    { text: libelle, fontSize: 10 },
    { text: note, fontSize: 8, color: couleurSecondaire, alignment: "right" },
    { text: valeur, fontSize: 10, alignment: "right" },
  ];
}

function tableCalcul(donnees: DonneesCours, r: ResultatCC, mise: Mise): Content {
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
    layout: mise === miseOrdinaire ? dispositionCalcul : disposerCalcul(mise.calcul),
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

function sectionEvenements(siens: readonly Evenement[], mise: Mise, fin: Content[]): Content[] {
  if (siens.length === 0) return [];
  const { dessus, taille, marge } = mise.evenements;
  return listeJustificatif({
    intertitre: "Bonus et malus consignés",
    dessus,
    widths: [50, 60, "*"],
    entete: cellulesEntete(["Valeur", "Date", "Motif"]),
    lignes: siens.map((e): TableCell[] => [
      { text: formaterSigne(e.valeur), fontSize: taille },
      { text: formaterDateCourte(e.date), fontSize: taille, noWrap: true },
      { text: e.motif || "\u2014", fontSize: taille },
    ]),
    marge,
    fin,
  });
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
  const presences = passages(donnees, etudiantId);
  const mise = presences.length > sessionsSurUneColonne ? miseSerree : miseOrdinaire;
  const siens = donnees.evenements.filter((e) => e.etudiantId === etudiantId);
  const signature = zoneSignature(options).map((zone) =>
    mise.signature === null ? zone : ({ ...(zone as object), margin: [0, mise.signature, 0, 0] } as Content),
  );
  return {
    stack: [
      ...enteteEtablissement(etablissement, options),
      ...titreDocument("Justificatif de contrôle continu", donnees),
      { text: identite(etudiant), bold: true, fontSize: 12, margin: [0, 0, 0, mise.identite] },
      intertitre("Détail du calcul", mise.intertitre),
      tableCalcul(donnees, resultat, mise),
      {
        text: regleCours(donnees),
        fontSize: 8,
        color: couleurSecondaire,
        margin: [0, mise.regle[0], 0, mise.regle[1]],
      },
      // The signature zone goes with the last list's last row.
      ...releveJustificatif(presences, siens.length > 0 ? [] : signature),
      ...sectionEvenements(siens, mise, signature),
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
  const blocs = ids.map((id, i) => blocJustificatif(donnees, resultats, id, etablissement, options, i === dernier));
  const { resume } = donnees;
  const cours = `${resume.cours.matiere} \u00b7 ${resume.classeLibelle} \u00b7 ${resume.cours.semestre}`;
  const fiches = ids.flatMap((id, i) => {
    const etudiant = donnees.etudiants.find((e) => e.id === id);
    if (!etudiant || !resultats.has(id)) return [];
    const suite = `${identite(etudiant)} \u00b7 ${cours} \u2014 justificatif de contrôle continu, suite`;
    return [{ bloc: blocs[i]!, suite: tenirSurUneLigne(suite, 515, 8) }];
  });
  return {
    pageSize: "A4",
    pageOrientation: "portrait",
    pageMargins: [40, 40, 40, 44],
    defaultStyle: { fontSize: 9 },
    header: ligneDeSuite(fiches, [40, 40]),
    content: blocs,
  };
}
