import type { ReactNode } from "react";
import { useNavigate } from "react-router-dom";
import { focusSur } from "../fondation/focusEcran";
import { Bouton } from "../fondation/kit/Bouton";

export interface EntreeOnglet {
  id: string;
  lib: string;
  bulle?: number;
}

export interface ProprietesBarreOnglets {
  onglets: readonly EntreeOnglet[];
  actif: string;
  coursId: number;
  children?: ReactNode;
}

// A tab chosen keeps the focus on the bar, on that tab, rather than sending
// it to the course's heading above the timeline.
const surLOnglet = focusSur('[role="tab"][aria-selected="true"]');

export function BarreOnglets({ onglets, actif, coursId, children }: ProprietesBarreOnglets) {
  const naviguer = useNavigate();
  return (
    <>
      <div role="tablist" className="barre-onglets">
        {onglets.map((o) => (
          <Bouton
            key={o.id}
            role="tab"
            aria-selected={o.id === actif}
            variante={o.id === actif ? "pri" : "fant"}
            onClick={() => naviguer(`/cours/${coursId}/${o.id}`, { state: surLOnglet })}
          >
            {o.lib}
            {o.bulle !== undefined && <span className="bulle rouge">{o.bulle}</span>}
          </Bouton>
        ))}
      </div>
      {children}
    </>
  );
}
