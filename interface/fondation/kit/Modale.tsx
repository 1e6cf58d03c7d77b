import { useEffect, useRef, useState } from "react";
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

const focalise = () => (document.activeElement instanceof HTMLElement ? document.activeElement : null);

export function Modale({ titre, sous, onFermer, pied, children }: ProprietesModale) {
  const voile = useRef<HTMLDivElement>(null);
  const boite = useRef<HTMLDivElement>(null);
  // Read while rendering, before a field of the content takes the focus
  // as it mounts: that field did not open the dialog.
  const [precedent] = useState(focalise);
  // The key listener lives as long as the dialog; it must still call the
  // onFermer of the latest render.
  const fermer = useRef(onFermer);
  fermer.current = onFermer;
  const clicVoile = useClicVoile(() => fermer.current());

  useEffect(() => {
    const cycle = () => (boite.current ? Array.from(boite.current.querySelectorAll<HTMLElement>(dansLeCycle)) : []);

    const surTouche = (e: KeyboardEvent) => {
      if (e.key === "Escape") {
        fermer.current();
        return;
      }
      if (e.key !== "Tab" || !boite.current) return;
      const elements = cycle();
      const debut = elements[0];
      const fin = elements[elements.length - 1];
      if (!debut || !fin) return;
      const actif = document.activeElement;
      // Another dialog drawn over this one (the palette) keeps its own keys.
      const autre = actif?.closest("[aria-modal='true']");
      if (autre && autre !== voile.current) return;
      if (!boite.current.contains(actif)) {
        e.preventDefault();
        (e.shiftKey ? fin : debut).focus();
      } else if (e.shiftKey && actif === debut) {
        e.preventDefault();
        fin.focus();
      } else if (!e.shiftKey && actif === fin) {
        e.preventDefault();
        debut.focus();
      }
    };

    // A focused button that goes away with the content it belonged to (a
    // form closed by its own button) would leave the focus on the page
    // behind: it comes back to the dialog's first element.
    let dernier: Element | null = null;
    const surFocus = (e: FocusEvent) => {
      dernier = e.target instanceof Element ? e.target : null;
    };
    const observateur = new MutationObserver(() => {
      const actif = document.activeElement;
      if (dernier && !dernier.isConnected && (actif === null || actif === document.body)) cycle()[0]?.focus();
    });
    const cadre = boite.current;
    cadre?.addEventListener("focusin", surFocus);
    if (cadre) observateur.observe(cadre, { childList: true, subtree: true });
    document.addEventListener("keydown", surTouche);
    if (!cadre?.contains(document.activeElement)) cadre?.querySelector<HTMLElement>(premierCandidat)?.focus();
    dernier = cadre?.contains(document.activeElement) ? document.activeElement : null;
    return () => {
      document.removeEventListener("keydown", surTouche);
      cadre?.removeEventListener("focusin", surFocus);
      observateur.disconnect();
      if (precedent?.isConnected) precedent.focus();
    };
  }, [precedent]);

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
