import { useCallback, useLayoutEffect, useRef, useState } from "react";
import type { FocusEvent, KeyboardEvent } from "react";
import type { Etudiant } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { cibleFocus } from "../fondation/focusEcran";
import { netEnAttente, seuilCompact } from "./appel";
import type { EvenementEnAttente } from "./appel";
import { TuileAppel } from "./TuileAppel";
import { estFleche, tuileVoisine } from "./tuileVoisine";
import { useEntreeParTab } from "../fondation/useEntreeParTab";
import { useListeDansLaPage } from "../fondation/useListeDansLaPage";

// Rows of tiles not drawn yet that one commit adds: a screen of tiles comes
// in a few frames rather than in one long task.
const rangeesParCommit = 3;

export interface ProprietesGrilleAppel {
  titre: string;
  etudiants: readonly Etudiant[];
  statuts: ReadonlyMap<number, StatutPresence>;
  attente: readonly EvenementEnAttente[];
  onClic: (id: number) => void;
  onClicDroit: (etudiant: Etudiant) => void;
}

// The columns the style sheet gives a row of tiles at its width, and the gap
// between rows: the row is a grid of its own, its tracks resolved in px.
function disposition(rangee: HTMLElement | null, grille: HTMLElement): { colonnes: number; ecart: number } {
  const style = getComputedStyle(grille);
  const ecart = parseFloat(style.rowGap) || 0;
  const pistes = rangee ? getComputedStyle(rangee).gridTemplateColumns.split(" ").filter(Boolean) : [];
  const colonnes = pistes.length > 0 && pistes.every((p) => p.endsWith("px")) ? pistes.length : 1;
  return { colonnes, ecart };
}

const indexDe = (el: EventTarget | null) => Number((el as HTMLElement | null)?.dataset?.["tuile"] ?? -1);

// The roll call's tiles: only the rows in view and a few beyond are drawn,
// each row a grid as the whole used to be, so that tiles keep their size and
// place. The keyboard moves by position in the list, drawing the tile it goes
// to first; the tile that holds the focus stays drawn wherever the page scrolls.
export function GrilleAppel({ titre, etudiants, statuts, attente, onClic, onClicDroit }: ProprietesGrilleAppel) {
  const [{ colonnes, ecart }, setDisposition] = useState({ colonnes: 1, ecart: 0 });
  const [gardee, setGardee] = useState<number | null>(null);
  const aFocaliser = useRef<number | null>(null);
  const total = etudiants.length;
  const rangees = Math.ceil(total / colonnes);
  const compacte = total > seuilCompact;

  const rangeeGardee = gardee === null ? null : Math.floor(gardee / colonnes);
  const {
    conteneur: grille,
    virtuel,
    sansMiseEnPage,
  } = useListeDansLaPage<HTMLDivElement>({
    count: rangees,
    estimation: compacte ? 52 : 60,
    gap: ecart,
    overscan: 4,
    gardes: rangeeGardee === null ? [] : [rangeeGardee],
    parCommit: rangeesParCommit,
  });

  // How the rows fall at this width, after each render; a new width renders
  // again. Nothing laid out: every tile in one row.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- after every render, the update guarded
  useLayoutEffect(() => {
    const g = grille.current;
    if (!g) return;
    const d = sansMiseEnPage
      ? { colonnes: Math.max(1, total), ecart: 0 }
      : disposition(g.querySelector<HTMLElement>(".rangee-tuiles"), g);
    if (d.colonnes !== colonnes || d.ecart !== ecart) setDisposition(d);
  });
  const [, relire] = useState(0);
  useLayoutEffect(() => {
    const g = grille.current;
    if (!g || typeof ResizeObserver === "undefined") return;
    const observateur = new ResizeObserver(() => relire((n) => n + 1));
    observateur.observe(g);
    return () => observateur.disconnect();
  }, [grille]);

  // A tile asked for by the keyboard gets the focus once it is drawn.
  useLayoutEffect(() => {
    const i = aFocaliser.current;
    if (i === null) return;
    const el = grille.current?.querySelector<HTMLElement>(`[data-tuile="${i}"]`);
    if (!el) return;
    aFocaliser.current = null;
    el.focus();
  });
  const focaliser = useCallback(
    (i: number) => {
      aFocaliser.current = i;
      setGardee(i);
      const el = grille.current?.querySelector<HTMLElement>(`[data-tuile="${i}"]`);
      if (el) {
        aFocaliser.current = null;
        el.focus();
      }
    },
    [grille],
  );
  const entreeParTab = useEntreeParTab();

  const touche = (e: KeyboardEvent<HTMLDivElement>) => {
    const depuis = indexDe(e.target);
    if (depuis < 0 || e.altKey || e.ctrlKey || e.metaKey) return;
    let vers: number | null = null;
    if (e.key === "Tab") {
      // The next or previous tile, drawn or not; past the ends, the page's own order.
      vers = e.shiftKey ? depuis - 1 : depuis + 1;
      if (vers < 0 || vers >= total) return;
    } else if (estFleche(e.key) && !e.shiftKey) {
      vers = tuileVoisine(total, colonnes, depuis, e.key);
    } else return;
    // Arrows on a tile never scroll the page.
    e.preventDefault();
    if (vers !== null) focaliser(vers);
  };

  // Tab into the grid from outside lands on its first tile, Shift+Tab on its
  // last, as when every tile was drawn.
  const entree = (e: FocusEvent<HTMLDivElement>) => {
    const i = indexDe(e.target);
    if (i >= 0) setGardee(i);
    const dehors = e.relatedTarget instanceof Node && !e.currentTarget.contains(e.relatedTarget);
    const sens = entreeParTab.current;
    if (!dehors || sens === null) return;
    const attendue = sens === "arriere" ? total - 1 : 0;
    if (i >= 0 && i !== attendue) focaliser(attendue);
  };

  const elements = virtuel.getVirtualItems();
  return (
    <div
      ref={grille}
      className={compacte ? "grille bureau compacte" : "grille bureau"}
      style={{ padding: 0, display: "block" }}
      onKeyDown={touche}
      onFocus={entree}
      // The screen opens on the first tile, the group's name saying where.
      role="group"
      aria-label={titre}
      {...cibleFocus}
    >
      <div role="list" style={{ position: "relative", height: virtuel.getTotalSize() }}>
        {elements.map((rangee) => (
          <div
            key={rangee.key}
            ref={virtuel.measureElement}
            data-index={rangee.index}
            className="rangee-tuiles"
            style={{ transform: `translateY(${rangee.start - virtuel.options.scrollMargin}px)` }}
          >
            {etudiants.slice(rangee.index * colonnes, (rangee.index + 1) * colonnes).map((e, k) => {
              const i = rangee.index * colonnes + k;
              return (
                <div key={e.id} role="listitem" className="case-tuile" aria-setsize={total} aria-posinset={i + 1}>
                  <TuileAppel
                    etudiant={e}
                    index={i}
                    statut={statuts.get(e.id) ?? "present"}
                    net={netEnAttente(attente, e.id)}
                    onClic={onClic}
                    onClicDroit={onClicDroit}
                  />
                </div>
              );
            })}
          </div>
        ))}
      </div>
    </div>
  );
}
