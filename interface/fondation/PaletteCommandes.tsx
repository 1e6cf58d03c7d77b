import { useEffect, useMemo, useRef, useState } from "react";
import type { KeyboardEvent } from "react";
import { useNavigate } from "react-router-dom";
import { useGardeSortie } from "./ContexteGardeSortie";
import { construireEntrees, filtrerEntrees } from "./entreesPalette";
import type { EntreePalette } from "./entreesPalette";
import { Touche } from "./kit/Touche";
import { lignesClasseDesCours } from "./libellesDistincts";
import { useClicVoile } from "./kit/useClicVoile";
import { useCoucheModale } from "./kit/useCoucheModale";
import { useEtatApplication } from "./useEtatApplication";

export function PaletteCommandes({ onFermer }: { onFermer: () => void }) {
  const cours = useEtatApplication((e) => e.cours);
  const classes = useEtatApplication((e) => e.classes);
  const naviguer = useNavigate();
  const garde = useGardeSortie();
  const [texte, setTexte] = useState("");
  const [index, setIndex] = useState(0);
  const saisie = useRef<HTMLInputElement>(null);
  const voile = useRef<HTMLDialogElement>(null);
  const placeAvis = useRef<HTMLDivElement>(null);
  const clicVoile = useClicVoile(onFermer);
  useCoucheModale(voile, onFermer, { placeAvis });

  const entrees = useMemo(() => construireEntrees(cours, lignesClasseDesCours(cours, classes)), [cours, classes]);
  const resultats = filtrerEntrees(entrees, texte);
  const surligne = Math.min(index, resultats.length - 1);

  useEffect(() => {
    saisie.current?.focus();
  }, []);

  // The palette goes first: a question about unsaved edits shows alone.
  const aller = (entree: EntreePalette) => {
    onFermer();
    garde.quitter(() => naviguer(entree.cible));
  };

  const surTouche = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "ArrowDown") {
      e.preventDefault();
      setIndex(Math.max(0, Math.min(resultats.length - 1, surligne + 1)));
    } else if (e.key === "ArrowUp") {
      e.preventDefault();
      setIndex(Math.max(0, surligne - 1));
    } else if (e.key === "Enter") {
      // Kept from the element that has the focus once the entry ran (the
      // question about unsaved edits, say), which Enter would activate.
      e.preventDefault();
      const entree = resultats[surligne];
      if (entree) aller(entree);
    }
  };

  return (
    <dialog
      ref={voile}
      className="voile"
      role="dialog"
      aria-modal="true"
      aria-label="Palette de commandes"
      {...clicVoile}
    >
      <div className="palette" onClick={(e) => e.stopPropagation()}>
        <input
          ref={saisie}
          type="text"
          value={texte}
          placeholder="Aller à un cours, lancer une action…"
          aria-label="Recherche"
          onChange={(e) => {
            setTexte(e.target.value);
            setIndex(0);
          }}
          onKeyDown={surTouche}
        />
        <div className="res">
          {resultats.length === 0 ? (
            <p className="note" style={{ padding: 16 }}>
              Rien ne correspond. Essayez un nom de matière ou d'école.
            </p>
          ) : (
            resultats.map((entree, i) => (
              <button
                key={`${entree.cible}|${entree.libelle}`}
                type="button"
                className={i === surligne ? "actif" : undefined}
                onMouseEnter={() => setIndex(i)}
                onClick={() => aller(entree)}
              >
                <span style={{ flex: 1 }}>
                  <span style={{ fontWeight: 600 }}>{entree.libelle}</span>
                  <span className="fin" style={{ display: "block" }}>
                    {entree.sous}
                  </span>
                </span>
                {i === surligne && <Touche>↵</Touche>}
              </button>
            ))
          )}
        </div>
      </div>
      <div ref={placeAvis} className="place-avis" />
    </dialog>
  );
}
