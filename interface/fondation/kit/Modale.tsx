import { useEffect, useRef } from "react";
import type { ReactNode } from "react";
import { useClicVoile } from "./useClicVoile";

export interface ProprietesModale {
  titre?: string;
  sous?: ReactNode;
  onFermer: () => void;
  pied?: ReactNode;
  children?: ReactNode;
}

const premierCandidat = "input, textarea, select, button, [tabindex]";
const dansLeCycle =
  "input:not([disabled]), textarea:not([disabled]), select:not([disabled]), button:not([disabled]), [tabindex]:not([tabindex='-1'])";

export function Modale({ titre, sous, onFermer, pied, children }: ProprietesModale) {
  const boite = useRef<HTMLDivElement>(null);
  // The key listener lives as long as the dialog; it must still call the
  // onFermer of the latest render.
  const fermer = useRef(onFermer);
  fermer.current = onFermer;
  const clicVoile = useClicVoile(() => fermer.current());

  useEffect(() => {
    const precedent = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const premier = boite.current?.querySelector<HTMLElement>(premierCandidat);
    premier?.focus();

    const surTouche = (e: KeyboardEvent) => {
      if (e.key === "Escape") {
        fermer.current();
        return;
      }
      if (e.key !== "Tab" || !boite.current) return;
      const cycle = Array.from(boite.current.querySelectorAll<HTMLElement>(dansLeCycle));
      const debut = cycle[0];
      const fin = cycle[cycle.length - 1];
      if (!debut || !fin) return;
      if (e.shiftKey && document.activeElement === debut) {
        e.preventDefault();
        fin.focus();
      } else if (!e.shiftKey && document.activeElement === fin) {
        e.preventDefault();
        debut.focus();
      }
    };
    document.addEventListener("keydown", surTouche);
    return () => {
      document.removeEventListener("keydown", surTouche);
      precedent?.focus();
    };
  }, []);

  return (
    <div className="voile" role="dialog" aria-modal="true" aria-label={titre} {...clicVoile}>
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
