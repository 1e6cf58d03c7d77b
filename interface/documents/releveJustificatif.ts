// The attendance list of a justification: the held sessions in which the
// student has a status. A long year runs in two columns of one line a
// session, so that a semester stays on the student's page.

import type { Content, TableCell } from "pdfmake/interfaces";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import { libellesStatut } from "../fondation/statuts";
import { largeurTexte, tenirSurUneLigne } from "./mesureTexte";
import { listeJustificatif } from "./listeJustificatif";
import { numerosSeances } from "./pdfVelmor";
import { cellulesEntete, couleurSecondaire, libelleMethode } from "./piecesDocument";

export interface Passage {
  numero: string;
  date: string;
  seance: string;
  statut: string;
}

const colonnes = ["N°", "Date", "Séance", "Statut"];
// Up to this many sessions, a row each at the document's sizes.
export const sessionsSurUneColonne = 12;
// The text width of the page; each cell adds 4 points of padding either side.
const largeurPage = 515;
const padding = 8;
const taille = 7.5;
const tailleNumero = 7;
// Holds any session number and the bold head "N°".
const largeurNumero = 14;
// The widest date of a year ("30 sept.") and the bold head "Date".
const largeurDateMin = 28;
const largeurDateMax = 60;

export function passages(donnees: DonneesCours, etudiantId: number): Passage[] {
  const numeros = numerosSeances(donnees);
  const liste: Passage[] = [];
  for (const seance of donnees.seancesTenues) {
    const statut = donnees.presencesParSeance.get(seance.id)?.get(etudiantId);
    if (!statut) continue;
    liste.push({
      numero: String(numeros.get(seance.id) ?? 0),
      date: formaterDateCourte(seance.date),
      seance: seance.contenu || libelleMethode(seance.methode),
      statut: libellesStatut[statut],
    });
  }
  return liste;
}

function enUneColonne(liste: readonly Passage[], fin: Content[]): Content[] {
  return listeJustificatif({
    intertitre: "Relevé de présence",
    dessus: 4,
    widths: [24, 60, "*", 60],
    entete: cellulesEntete(colonnes),
    lignes: liste.map((p): TableCell[] => [
      { text: p.numero, fontSize: 8, color: couleurSecondaire },
      { text: p.date, fontSize: 9, noWrap: true },
      { text: p.seance, fontSize: 9 },
      { text: p.statut, fontSize: 9 },
    ]),
    marge: 4,
    fin,
  });
}

const mesure = (textes: readonly string[]) => Math.ceil(Math.max(...textes.map((t) => largeurTexte(t, taille)))) + 1;

// Two sessions a row, left then right, so that the order holds from one
// page to the next.
function enDeuxColonnes(liste: readonly Passage[], fin: Content[]): Content[] {
  const date = Math.min(largeurDateMax, Math.max(largeurDateMin, mesure(liste.map((p) => p.date))));
  const statut = mesure(Object.values(libellesStatut));
  const seance = (largeurPage - 9 * padding - 2 * (largeurNumero + date + statut)) / 2;
  const moitie = [largeurNumero, date, seance, statut];
  // Empty cells at the rows' size, or they would set a taller line.
  const entre: TableCell = { text: "", fontSize: taille, border: [false, false, false, false] };
  const cellules = (p: Passage | undefined): TableCell[] =>
    p
      ? [
          { text: p.numero, fontSize: tailleNumero, color: couleurSecondaire },
          { text: p.date, fontSize: taille, noWrap: true },
          { text: tenirSurUneLigne(p.seance, seance, taille), fontSize: taille },
          { text: p.statut, fontSize: taille },
        ]
      : moitie.map(() => ({ text: "", fontSize: taille }));
  const lignes: TableCell[][] = [];
  for (let i = 0; i < liste.length; i += 2)
    lignes.push([...cellules(liste[i]), { ...entre }, ...cellules(liste[i + 1])]);
  return listeJustificatif({
    intertitre: "Relevé de présence",
    dessus: 4,
    widths: [...moitie, 0, ...moitie],
    entete: [...cellulesEntete(colonnes), { ...entre }, ...cellulesEntete(colonnes)],
    lignes,
    marge: 1,
    fin,
  });
}

export function releveJustificatif(liste: readonly Passage[], fin: Content[]): Content[] {
  return liste.length > sessionsSurUneColonne ? enDeuxColonnes(liste, fin) : enUneColonne(liste, fin);
}
