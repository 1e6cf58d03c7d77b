import { useLayoutEffect, useRef, useState } from "react";
import type { ReactNode } from "react";
import { Avis } from "./Avis";
import { useClicVoile } from "./useClicVoile";
import { useCoucheModale } from "./useCoucheModale";

export interface ProprietesModale {
  titre?: string;
  sous?: ReactNode;
  onFermer: () => void;
  pied?: ReactNode;
  children?: ReactNode;
}

export function Modale({ titre, sous, onFermer, pied, children }: ProprietesModale) {
  const voile = useRef<HTMLDialogElement>(null);
  const placeAvis = useRef<HTMLDivElement>(null);
  // Why the last action run from this dialog failed: behind it, the screen's
  // own message would be out of sight and out of reach.
  const [refus, setRefus] = useState<string | null>(null);
  // A dialog that tells its own failures (the export's) says it once.
  const [dejaDit, setDejaDit] = useState(false);
  useLayoutEffect(() => {
    const dit =
      refus !== null &&
      Array.from(voile.current?.querySelectorAll(".avis") ?? []).some(
        (a) => !a.closest(".refus-modale") && a.textContent?.includes(refus),
      );
    if (dit !== dejaDit) setDejaDit(dit);
  }, [refus, dejaDit]);
  const clicVoile = useClicVoile(onFermer);
  useCoucheModale(voile, onFermer, { placeAvis, signaler: setRefus });

  return (
    <dialog ref={voile} className="voile" role="dialog" aria-modal="true" aria-label={titre} {...clicVoile}>
      <div className="modale" onClick={(e) => e.stopPropagation()}>
        <header>
          <h2>{titre}</h2>
          {sous !== undefined && (
            <p className="note" style={{ marginTop: 4 }}>
              {sous}
            </p>
          )}
        </header>
        <div className="corps">{children}</div>
        {refus !== null && !dejaDit && (
          <div className="refus-modale">
            <Avis ton="attn" role="alert">
              Échec de l'opération : {refus}
            </Avis>
          </div>
        )}
        {pied !== undefined && <footer>{pied}</footer>}
      </div>
      {/* After the dialog's own elements, so that they have the focus first;
          drawn above its box. */}
      <div ref={placeAvis} className="place-avis" />
    </dialog>
  );
}
