// The class log: the sessions held, what was taught and the work given.

import type { Content, TableCell, TDocumentDefinitions } from "pdfmake/interfaces";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { dureeEnHeures, formaterHeures, heuresDecimales, totalHeures } from "@velmor/core/durees";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Seance } from "@velmor/core/modeles";
import type { Etablissement } from "../donnees/modeles";
import type { Cellule } from "./classeurEnOctets";
import {
  cellulesEntete,
  couleurSecondaire,
  dispositionTableau,
  enteteEtablissement,
  libelleMethode,
  titreDocument,
  zoneSignature,
} from "./piecesDocument";
import type { OptionsExport } from "./piecesDocument";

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
  let travail = "\u2014";
  if (seance.travailDonne) {
    travail = seance.echeance
      ? `${seance.travailDonne} (pour le ${formaterDateCourte(seance.echeance)})`
      : seance.travailDonne;
  }
  return [
    { text: String(numero), fontSize: 8, color: couleurSecondaire },
    { text: formaterDateCourte(seance.date), fontSize: 9 },
    { text: `${seance.heureDebut}\u2013${seance.heureFin}`, fontSize: 9 },
    { text: formaterHeures(dureeEnHeures(seance.heureDebut, seance.heureFin)), fontSize: 9 },
    { text: libelleMethode(seance.methode), fontSize: 9 },
    { text: titreChapitre(donnees, seance), fontSize: 9 },
    { stack: contenu },
    { text: travail, fontSize: 9 },
  ];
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
  const entete = cellulesEntete(["N°", "Date", "Horaire", "Durée", "Méthode", "Chapitre", "Contenu traité", "Travail donné"]);
  const matiere = donnees.resume.cours.matiere;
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
      {
        table: {
          headerRows: 1,
          widths: [16, 44, 52, 34, 50, 90, "*", 120],
          body: [entete, ...donnees.seancesTenues.map((s) => ligneSeance(donnees, s, numeros.get(s.id) ?? 0))],
        },
        layout: dispositionTableau,
      },
      { text: ligneTotal(donnees), bold: true, fontSize: 10, margin: [0, 10, 0, 0] },
      ...zoneSignature(options),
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
