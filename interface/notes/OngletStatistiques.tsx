import { useMemo } from "react";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { figuresStatistiques } from "@velmor/core/figuresStatistiques";
import { formaterNombre, nombreFrancais } from "@velmor/core/formats";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { CourbeAssiduite } from "./CourbeAssiduite";
import { Histogramme } from "./Histogramme";
import { NuagePoints } from "./NuagePoints";
import { RepartitionStatuts } from "./RepartitionStatuts";

export interface ProprietesOngletStatistiques {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
}

export function interpretationCorrelation(r: number): string {
  if (r > 0.5) return "— les présents réussissent nettement mieux.";
  if (r < -0.3) return "— relation inversée, à regarder de près.";
  return "— lien faible sur ce cours.";
}

export function ligneDistribution(n: number, moyenne: number | null, mediane: number | null, bareme: number): string {
  return (
    `n = ${n}` +
    (moyenne !== null ? ` · moyenne ${formaterNombre(moyenne)}` : "") +
    (mediane !== null ? ` · médiane ${formaterNombre(mediane)}` : "") +
    ` · sur ${nombreFrancais(bareme)}`
  );
}

const ligneSous = { marginTop: 10 } as const;

export function OngletStatistiques({ donnees, resultats }: ProprietesOngletStatistiques) {
  const { etudiants, params, seancesTenues, presencesParSeance, presences } = donnees;
  const f = useMemo(
    () => figuresStatistiques({ etudiants, params, seancesTenues, presencesParSeance, presences }, resultats),
    [etudiants, params, seancesTenues, presencesParSeance, presences, resultats],
  );

  return (
    <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fit, minmax(380px, 1fr))", gap: 16 }}>
      <Bloc titre="Distribution du CC final">
        {f.n === 0 ? (
          <Avis>Aucune note saisie — l'histogramme apparaîtra avec la première évaluation.</Avis>
        ) : (
          <>
            <Histogramme classes={f.classes} bareme={params.bareme} />
            <p className="fin" style={ligneSous}>
              {ligneDistribution(f.n, f.moyenne, f.mediane, params.bareme)}
            </p>
          </>
        )}
      </Bloc>
      <Bloc titre="Présence et résultats">
        {f.pointsNuage.length === 0 ? (
          <Avis>Il faut au moins un étudiant noté et pointé pour croiser présence et résultats.</Avis>
        ) : (
          <>
            <NuagePoints points={f.pointsNuage} bareme={params.bareme} />
            <p className="fin" style={ligneSous}>
              {f.r !== null ? (
                <>
                  Corrélation présence × moyenne : <span className="num">r = {formaterNombre(f.r)}</span>{" "}
                  {interpretationCorrelation(f.r)}
                </>
              ) : (
                "Pas assez de données pour une corrélation (moins de 3 étudiants notés et pointés, ou présence uniforme)."
              )}{" "}
              Les points rouges sont les étudiants à risque.
            </p>
          </>
        )}
      </Bloc>
      <Bloc titre="Assiduité au fil du semestre">
        {seancesTenues.length === 0 ? (
          <Avis>Aucune séance tenue — la courbe se dessinera au premier appel validé.</Avis>
        ) : (
          <>
            <CourbeAssiduite taux={f.assiduite.map((s) => s.taux)} />
            <p className="fin" style={ligneSous}>
              Taux de présence crédité par séance tenue (retard = {formaterNombre(params.retardCredit)} séance
              {params.justifieNeutralise ? ", justifiés neutralisés" : ""}). « — » : séance sans présence comptabilisée.
            </p>
          </>
        )}
      </Bloc>
      <Bloc titre="Répartition des statuts">
        {presences.length === 0 ? (
          <Avis>Aucun appel enregistré pour l'instant.</Avis>
        ) : (
          <RepartitionStatuts repartition={f.repartition} total={presences.length} />
        )}
      </Bloc>
    </div>
  );
}
