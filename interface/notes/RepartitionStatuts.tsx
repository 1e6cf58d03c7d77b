import { formaterNombre } from "@velmor/core/formats";
import type { ComptesStatuts } from "@velmor/core/statistiques";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { couleursStatut, libellesStatut } from "../fondation/statuts";

const ordreStatuts: readonly StatutPresence[] = ["present", "absent", "retard", "justifie"];

export interface ProprietesRepartitionStatuts {
  repartition: ComptesStatuts;
  total: number;
}

export function RepartitionStatuts({ repartition, total }: ProprietesRepartitionStatuts) {
  return (
    <>
      <div style={{ display: "grid", gap: 10 }}>
        {ordreStatuts.map((statut) => {
          const compte = repartition[statut];
          const part = total > 0 ? (compte / total) * 100 : 0;
          return (
            <div
              key={statut}
              style={{
                display: "grid",
                gridTemplateColumns: "70px minmax(0, 1fr) 110px",
                gap: 10,
                alignItems: "center",
              }}
            >
              <div className="lab">{libellesStatut[statut]}</div>
              <div className="jauge" aria-hidden="true">
                <i style={{ width: `${part}%`, background: couleursStatut[statut] }} />
              </div>
              <div className="num" style={{ fontSize: 13, textAlign: "right" }}>
                {compte} · {formaterNombre(part, 1)} %
              </div>
            </div>
          );
        })}
      </div>
      <p className="fin" style={{ marginTop: 4 }}>
        {total} pointage{total > 1 ? "s" : ""} sur l'ensemble des appels du cours.
      </p>
    </>
  );
}
