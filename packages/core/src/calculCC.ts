import type { ParametresCours } from "./parametres";
import type { StatutPresence } from "./statutsPresence";

export interface EvaluationCC {
  id: number;
  coefficient: number;
  bareme: number;
}

export interface DonneesCC {
  presences: readonly StatutPresence[];
  evaluations: readonly EvaluationCC[];
  // Keyed by the evaluation id as decimal text; missing means no mark.
  notes: Readonly<Record<string, number | null | undefined>>;
  evenements: readonly number[];
  params: ParametresCours;
}

export interface ResultatCC {
  moyenne: number | null;
  coefTotal: number;
  notesManquantes: number;
  taux: number | null;
  creditees: number;
  comptabilisees: number;
  pointsPresence: number;
  bonusBrut: number;
  bonusNet: number;
  nbEvenements: number;
  ccFinal: number;
  aRisque: boolean;
}

// Math.round sends an exact half toward +infinity, as the rule wants;
// adding 0 turns a -0 into 0 so no "-0" can reach a text.
export function arrondirAuQuart(x: number): number {
  return Math.round(4 * x) / 4 + 0;
}

export interface Assiduite {
  creditees: number;
  comptabilisees: number;
  taux: number | null;
}

// Shared with the per-session rates so both credit statuses the same way.
export function mesurerAssiduite(
  statuts: readonly StatutPresence[],
  params: Pick<ParametresCours, "retardCredit" | "justifieNeutralise">,
): Assiduite {
  let creditees = 0;
  let comptabilisees = 0;
  for (const statut of statuts) {
    if (statut === "justifie" && params.justifieNeutralise) continue;
    comptabilisees += 1;
    if (statut === "present") creditees += 1;
    else if (statut === "retard") creditees += params.retardCredit;
  }
  return { creditees, comptabilisees, taux: comptabilisees > 0 ? creditees / comptabilisees : null };
}

export function calculerCC(donnees: DonneesCC): ResultatCC {
  const { params } = donnees;

  let somme = 0;
  let coefTotal = 0;
  let notesManquantes = 0;
  for (const evaluation of donnees.evaluations) {
    const note = donnees.notes[String(evaluation.id)];
    if (note === null || note === undefined) {
      notesManquantes += 1;
      continue;
    }
    const ramenee = evaluation.bareme > 0 ? (note / evaluation.bareme) * params.bareme : 0;
    somme += ramenee * evaluation.coefficient;
    coefTotal += evaluation.coefficient;
  }
  const moyenne = coefTotal > 0 ? somme / coefTotal : null;

  const { creditees, comptabilisees, taux } = mesurerAssiduite(donnees.presences, params);
  const pointsPresence = taux === null ? 0 : arrondirAuQuart(taux * params.presenceMax);

  let bonusBrut = 0;
  for (const valeur of donnees.evenements) bonusBrut += valeur;
  const bonusNet = Math.min(params.bonusNetMax, Math.max(-params.bonusNetMax, bonusBrut));

  const ccFinal = Math.min(params.bareme, Math.max(0, (moyenne ?? 0) + pointsPresence + bonusNet));

  return {
    moyenne,
    coefTotal,
    notesManquantes,
    taux,
    creditees,
    comptabilisees,
    pointsPresence,
    bonusBrut,
    bonusNet,
    nbEvenements: donnees.evenements.length,
    ccFinal,
    aRisque: taux !== null && taux < params.seuilRisque,
  };
}
