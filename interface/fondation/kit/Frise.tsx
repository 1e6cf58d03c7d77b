import type { CSSProperties, ReactNode } from "react";

export type EtatSegment = "tenue" | "brouillon" | "eval" | "vide";

export interface SegmentFrise {
  // Null for an estimated future session that exists in no table.
  id: string | null;
  etat: EtatSegment;
  libelle: string;
}

export interface ProprietesFrise {
  segments: readonly SegmentFrise[];
  sel?: string | null;
  onSel?: (id: string) => void;
  legende?: ReactNode;
}

const entreesLegende: readonly { fond: CSSProperties; mot: string }[] = [
  { fond: { background: "var(--encre)" }, mot: "tenue" },
  { fond: { background: "var(--stabilo)" }, mot: "brouillon" },
  { fond: { background: "var(--rouge)" }, mot: "évaluation" },
  { fond: { background: "var(--trait2)", border: "1px solid var(--trait)" }, mot: "à venir" },
];

export function Frise({ segments, sel = null, onSel, legende }: ProprietesFrise) {
  return (
    <div>
      <div className="frise">
        {segments.map((segment, position) => {
          const { id } = segment;
          const choisi = id !== null && sel !== null && id === sel;
          return (
            <button
              key={id ?? `fantome-${position}`}
              type="button"
              className={choisi ? `${segment.etat} sel` : segment.etat}
              disabled={id === null}
              title={segment.libelle}
              aria-label={segment.libelle}
              onClick={id !== null && onSel ? () => onSel(id) : undefined}
            />
          );
        })}
      </div>
      <div className="frise-leg fin">
        {entreesLegende.map(({ fond, mot }) => (
          <span key={mot}>
            <i className="pastille" style={fond} /> {mot}
          </span>
        ))}
        {legende !== undefined && <span style={{ marginLeft: "auto" }}>{legende}</span>}
      </div>
    </div>
  );
}
