import { useEffect, useRef } from "react";
import type { ReactNode } from "react";
import { useClicVoile } from "./useClicVoile";
import { elementsDuCycle } from "../focusEcran";
import { useCoucheModale } from "./useCoucheModale";

export interface ProprietesModale {
  titre?: string;
  sous?: ReactNode;
  onFermer: () => void;
  pied?: ReactNode;
  children?: ReactNode;
}

const premierCandidat = "input, textarea, select, button, [tabindex]";

export function Modale({ titre, sous, onFermer, pied, children }: ProprietesModale) {
  const voile = useRef<HTMLDivElement>(null);
  const boite = useRef<HTMLDivElement>(null);
  const clicVoile = useClicVoile(onFermer);
  useCoucheModale(voile, onFermer);

  useEffect(() => {
    const cadre = boite.current;
    if (!cadre) return;
    // A focused button that goes away with the content it belonged to (a
    // form closed by its own button) would leave the focus on the page
    // behind: it comes back to the dialog's first element.
    let dernier: Element | null = null;
    const surFocus = (e: FocusEvent) => {
      dernier = e.target instanceof Element ? e.target : null;
    };
    const observateur = new MutationObserver(() => {
      const actif = document.activeElement;
      if (dernier && !dernier.isConnected && (actif === null || actif === document.body))
        elementsDuCycle(cadre)[0]?.focus();
    });
    cadre.addEventListener("focusin", surFocus);
    observateur.observe(cadre, { childList: true, subtree: true });
    if (!cadre.contains(document.activeElement)) cadre.querySelector<HTMLElement>(premierCandidat)?.focus();
    dernier = cadre.contains(document.activeElement) ? document.activeElement : null;
    return () => {
      cadre.removeEventListener("focusin", surFocus);
      observateur.disconnect();
    };
  }, []);

  return (
    <div ref={voile} className="voile" role="dialog" aria-modal="true" aria-label={titre} {...clicVoile}>
      <div className="modale" ref={boite} onClick={(e) => e.stopPropagation()}>
        <header>
          <h2>{titre}</h2>
          {sous !== undefined && (
            <p className="note" style={{ marginTop: 4 }}>
              {sous}
            </p>
          )}
        </header>
        <div className="corps">{children}</div>
        {pied !== undefined && <footer>{pied}</footer>}
      </div>
    </div>
  );
}
