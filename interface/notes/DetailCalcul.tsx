import type { ReactNode } from "react";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterCreditees, formaterNombre, nombreFrancais } from "@velmor/core/formats";
import type { ParametresCours } from "@velmor/core/parametres";
import { pourcentage } from "@velmor/core/pourcentage";
import { Bloc } from "../fondation/kit/Bloc";
import { ListeEvenements } from "./ListeEvenements";

export interface ProprietesDetailCalcul {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  etudiantId: number;
}

// "+ 0,50" or "− 0,50" (minus sign, then a space) in the addition box.
export function texteBonusAddition(bonusNet: number): string {
  if (bonusNet === 0) return "0,00";
  return `${bonusNet > 0 ? "+" : "\u2212"} ${formaterNombre(Math.abs(bonusNet))}`;
}

export function phraseRegle(params: ParametresCours): string {
  const justifie = params.justifieNeutralise ? "neutralisée" : "comptée absente";
  return (
    `Présence sur ${formaterNombre(params.presenceMax, 1)} pts au prorata · ` +
    `retard = ${formaterNombre(params.retardCredit)} séance · absence justifiée ${justifie} · ` +
    `bonus borné à ±${formaterNombre(params.bonusNetMax)}.`
  );
}

function Ligne({
  libelle,
  note,
  valeur,
  total = false,
}: {
  libelle: string;
  note: ReactNode;
  valeur: string;
  total?: boolean;
}) {
  return (
    <div className={total ? "ln tot" : "ln"}>
      <div>{libelle}</div>
      <div className="lab">{note}</div>
      <div className="v num">{valeur}</div>
    </div>
  );
}

export function DetailCalcul({ donnees, resultats, etudiantId }: ProprietesDetailCalcul) {
  const etudiant = donnees.etudiants.find((e) => e.id === etudiantId);
  const r = resultats.get(etudiantId);
  if (!etudiant || !r) return null;
  const evenements = donnees.evenements.filter((e) => e.etudiantId === etudiantId);

  return (
    <>
      <Bloc titre="Détail du calcul">
        <h3 style={{ marginBottom: 14 }}>
          {etudiant.prenom} {etudiant.nom}
        </h3>
        <div className="addition">
          <Ligne
            libelle="Moyenne des évaluations"
            note={r.coefTotal > 0 ? `coef ${nombreFrancais(r.coefTotal)}` : "aucune note"}
            valeur={r.moyenne === null ? "\u2014" : formaterNombre(r.moyenne)}
          />
          <Ligne
            libelle="Présence"
            note={
              r.taux === null
                ? "aucune séance"
                : `${formaterCreditees(r.creditees)}/${r.comptabilisees} · ${pourcentage(r.taux)} %`
            }
            valeur={r.taux === null ? "\u2014" : `+ ${formaterNombre(r.pointsPresence)}`}
          />
          <Ligne libelle="Bonus net" note={`${r.nbEvenements} évén.`} valeur={texteBonusAddition(r.bonusNet)} />
          <div className="barre-tot" />
          <Ligne libelle="CC final" note="" valeur={formaterNombre(r.ccFinal)} total />
        </div>
        <p className="fin" style={{ marginTop: 12 }}>
          {phraseRegle(donnees.params)}
        </p>
      </Bloc>
      <Bloc titre="Bonus et malus consignés">
        {evenements.length === 0 ? (
          <p className="note" style={{ margin: 0 }}>
            Aucun événement. Les bonus s'attribuent pendant l'appel (clic droit sur la tuile).
          </p>
        ) : (
          <ListeEvenements evenements={evenements} />
        )}
      </Bloc>
    </>
  );
}
