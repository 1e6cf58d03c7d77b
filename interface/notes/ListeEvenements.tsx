import type { Evenement } from "@velmor/core/modeles";
import { formaterSigne } from "@velmor/core/formats";
import { formaterDateCourte } from "@velmor/core/formatsDates";

// One row per bonus or malus entry, in the order given.
export function ListeEvenements({ evenements }: { evenements: readonly Evenement[] }) {
  return (
    <div>
      {evenements.map((evenement) => (
        <div
          key={evenement.id}
          style={{ display: "flex", gap: 10, padding: "7px 0", borderBottom: "1px solid var(--trait2)" }}
        >
          <div
            className="num"
            style={{
              fontSize: 12.5,
              minWidth: 42,
              color: evenement.valeur > 0 ? "var(--vert)" : "var(--rouge)",
            }}
          >
            {formaterSigne(evenement.valeur)}
          </div>
          <div style={{ flex: 1, fontSize: 13.5 }}>
            {evenement.motif.trim() === "" ? <span className="fin">Sans motif</span> : evenement.motif}
            <div className="fin">{formaterDateCourte(evenement.date)}</div>
          </div>
        </div>
      ))}
    </div>
  );
}
