// The class log: the sessions held, what was taught and the work given.

import type { Content, TableCell, TDocumentDefinitions } from "pdfmake/interfaces";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { dureeEnHeures, formaterHeures, heuresDecimales, totalHeures } from "@velmor/core/durees";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Etablissement, Seance } from "@velmor/core/modeles";
import type { Cellule } from "./classeurEnOctets";
import {
  cellulesEntete,
  couleurSecondaire,
  dateCourte,
  enteteEtablissement,
  libelleMethode,
  pagePaysage,
  titreDocument,
  zoneSignature,
} from "./piecesDocument";
import type { OptionsExport } from "./piecesDocument";
import { largeurTexte } from "./mesureTexte";
import { tableauSuivi } from "./tableauSuivi";

// A session's number counts every session of the course, planned ones too.
export function numerosSeances(donnees: DonneesCours): Map<string, number> {
  return new Map(donnees.seances.map((seance, i) => [seance.id, i + 1]));
}

function titreChapitre(donnees: DonneesCours, seance: Seance): string {
  if (seance.chapitreId === null) return "";
  return donnees.chapitres.find((c) => c.id === seance.chapitreId)?.titre ?? "";
}

function ligneSeance(donnees: DonneesCours, seance: Seance, numero: number): TableCell[] {
  const contenu: Content[] = [{ text: seance.contenu || "\u2014", fontSize: 9 }];
  if (seance.observations) {
    contenu.push({ text: `Obs. : ${seance.observations}`, fontSize: 8, color: couleurSecondaire });
  }
  let travail: TableCell = { text: "\u2014", fontSize: 9 };
  if (seance.travailDonne) {
    // The deadline's day and month stay on one line.
    travail = seance.echeance
      ? {
          text: [`${seance.travailDonne} (pour le `, { text: formaterDateCourte(seance.echeance), noWrap: true }, ")"],
          fontSize: 9,
        }
      : { text: seance.travailDonne, fontSize: 9 };
  }
  return [
    { text: String(numero), fontSize: 8, color: couleurSecondaire },
    // Dates, times and durations on one line.
    { text: formaterDateCourte(seance.date), fontSize: 9, noWrap: true },
    { text: `${seance.heureDebut}\u2013${seance.heureFin}`, fontSize: 9, noWrap: true },
    { text: formaterHeures(dureeEnHeures(seance.heureDebut, seance.heureFin)), fontSize: 9, noWrap: true },
    { text: libelleMethode(seance.methode), fontSize: 9 },
    { text: titreChapitre(donnees, seance), fontSize: 9 },
    { stack: contenu },
    travail,
  ];
}

// 44 points hold every day of the year ("31 mars" takes 33 at size 9); a
// stored text that is not a date gets the width it may need.
export function largeurDates(seances: readonly Seance[]): number {
  const autres = seances.map((s) => formaterDateCourte(s.date)).filter((t) => !dateCourte.test(t));
  return Math.max(44, ...autres.map((t) => Math.ceil(largeurTexte(t, 9))));
}

export function ligneTotal(donnees: DonneesCours): string {
  const n = donnees.seancesTenues.length;
  const s = n > 1 ? "s" : "";
  const heures = formaterHeures(totalHeures(donnees.seancesTenues));
  const prevues = heuresDecimales(donnees.resume.cours.volumeHorairePrevu);
  return `${n} séance${s} tenue${s} \u00b7 ${heures} dispensées sur ${prevues} h prévues`;
}

export function pdfVelmor(
  donnees: DonneesCours,
  etablissement: Etablissement | null,
  options: OptionsExport,
): TDocumentDefinitions {
  const numeros = numerosSeances(donnees);
  const entete = cellulesEntete([
    "N°",
    "Date",
    "Horaire",
    "Durée",
    "Méthode",
    "Chapitre",
    "Contenu traité",
    "Travail donné",
  ]);
  const matiere = donnees.resume.cours.matiere;
  const tenues = donnees.seancesTenues;
  return {
    pageSize: "A4",
    pageOrientation: "landscape",
    pageMargins: [36, 36, 36, 44],
    defaultStyle: { fontSize: 9 },
    footer: (page, total) => ({
      text: `Velmor de texte \u00b7 ${matiere} \u2014 page ${page}/${total}`,
      alignment: "center",
      fontSize: 7,
      color: couleurSecondaire,
    }),
    content: [
      ...enteteEtablissement(etablissement, options),
      ...titreDocument("Velmor de texte", donnees),
      ...tableauSuivi({
        widths: [16, largeurDates(tenues), 52, 34, 50, 90, "*", 120],
        entete: [entete],
        lignes: tenues.map((s) => ligneSeance(donnees, s, numeros.get(s.id) ?? 0)),
        fin: [
          { text: ligneTotal(donnees), bold: true, fontSize: 10, margin: [0, 10, 0, 0] },
          ...zoneSignature(options),
        ],
        page: pagePaysage,
      }),
    ],
  };
}

export function lignesVelmor(donnees: DonneesCours): Cellule[][] {
  const numeros = numerosSeances(donnees);
  const entete = [
    "N°",
    "Date",
    "Début",
    "Fin",
    "Durée (h)",
    "Méthode",
    "Chapitre",
    "Contenu traité",
    "Objectifs",
    "Supports",
    "Travail donné",
    "Échéance",
    "Observations",
  ];
  return [
    entete,
    ...donnees.seancesTenues.map((s): Cellule[] => [
      numeros.get(s.id) ?? 0,
      s.date,
      s.heureDebut,
      s.heureFin,
      dureeEnHeures(s.heureDebut, s.heureFin),
      libelleMethode(s.methode),
      titreChapitre(donnees, s),
      s.contenu,
      s.objectifs,
      s.supports,
      s.travailDonne,
      s.echeance ?? "",
      s.observations,
    ]),
  ];
}
