import { useMemo, useRef, useState } from "react";
import { measureElement, observeElementRect, useVirtualizer } from "@tanstack/react-virtual";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { nombreFrancais } from "@velmor/core/formats";
import { useDernier } from "../fondation/useDernier";
import { useDessinParTranches } from "../fondation/useDessinParTranches";
import { LigneNotes } from "./LigneNotes";
import type { ActionsGrille } from "./LigneNotes";
import { revelerDansGrille } from "./revelerDansGrille";
import type { EchecNote, EnregistrerNote } from "./useEnregistrementNotes";
import { useResterALaFin } from "./useResterALaFin";
import { useResultatsColles } from "./useResultatsColles";

export { couleurBonus, couleurPresence } from "./LigneNotes";

export interface ProprietesGrilleNotes {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  selectionne: number | null;
  onSelectionner: (etudiantId: number) => void;
  enregistrerNote: EnregistrerNote;
  echecs: ReadonlyMap<string, EchecNote>;
}

// A row of a two-line name, as most are; each row is measured once drawn.
const hauteurEstimee = 41;
// Rows drawn above and below the view, so that a short scroll shows rows
// already drawn; like the rows in view, they come a few at a frame (the
// first picture is the top of the view). While the panel scrolls, fewer:
// each frame then lays out fewer rows, and the whole margin is back once it
// stops.
const marge = 12;
const margeEnDefilement = 3;
// New rows in one commit: half a screen of fields at a time; fewer in the
// tab's first picture, which lays out and paints the whole tab besides.
const nouvellesParCommit = 10;
const premieresLignes = 4;

export function GrilleNotes({
  donnees,
  resultats,
  selectionne,
  onSelectionner,
  enregistrerNote,
  echecs,
}: ProprietesGrilleNotes) {
  const { etudiants, evaluations, params } = donnees;
  const panneau = useRef<HTMLDivElement>(null);
  const table = useRef<HTMLTableElement>(null);
  useResultatsColles(table);
  useResterALaFin(panneau, table);

  // Held unseen in the student column's head (see the stylesheet).
  const nomLePlusLong = useMemo(
    () =>
      etudiants.reduce((long, e) => {
        const nom = `${e.prenom} ${e.nom}`;
        return nom.length > long.length ? nom : long;
      }, ""),
    [etudiants],
  );
  // The selected row and its neighbours are always drawn, wherever the view
  // is: the focus is in that row, and an arrow or Tab from it reaches the
  // next row's field at once (its focus then scrolls it into view).
  const rangSelectionne = useMemo(() => etudiants.findIndex((e) => e.id === selectionne), [etudiants, selectionne]);
  const extraire = useDessinParTranches(
    rangSelectionne < 0 ? [] : [rangSelectionne - 1, rangSelectionne, rangSelectionne + 1],
    nouvellesParCommit,
    premieresLignes,
  );
  const [defile, setDefile] = useState(false);
  const virtualiseur = useVirtualizer({
    count: etudiants.length,
    getScrollElement: () => panneau.current,
    estimateSize: () => hauteurEstimee,
    overscan: defile ? margeEnDefilement : marge,
    onChange: (instance) => setDefile(instance.isScrolling),
    // The rows of the first render already, rather than none until the
    // panel reports its size.
    initialRect: { width: 0, height: window.innerHeight },
    // A row drawn is measured by the resize observer, after the page's own
    // layout: reading its size as it is put in the page would lay the whole
    // grid out once more in the middle of the commit.
    measureElement: (ligne, entree, instance) =>
      entree || typeof ResizeObserver === "undefined"
        ? measureElement(ligne, entree, instance)
        : (instance.itemSizeCache.get(instance.options.getItemKey(instance.indexFromElement(ligne))) ?? hauteurEstimee),
    rangeExtractor: extraire,
    getItemKey: (i) => etudiants[i]?.id ?? i,
    // A panel not laid out yet has no height: the window's stands for it.
    observeElementRect: (instance, rapporter) =>
      observeElementRect(instance, (rect) =>
        rapporter(rect.height > 0 ? rect : { width: rect.width, height: window.innerHeight }),
      ),
  });

  // A row above the view measured after a scroll that the virtualizer has
  // not heard of yet (its event comes in the next frame) must not move the
  // view: made from the offset before that scroll, the move would undo it.
  virtualiseur.shouldAdjustScrollPositionOnItemSizeChange = (rang, _ecart, instance) => {
    const haut = panneau.current?.scrollTop ?? 0;
    return Math.abs(haut - (instance.scrollOffset ?? 0)) <= 1 && rang.start < haut;
  };

  // Fields by "<evaluation position>-<student position>".
  const registre = useRef(new Map<string, HTMLInputElement>());
  const dernier = useDernier({ enregistrerNote, onSelectionner, nombre: etudiants.length });
  const actions = useMemo<ActionsGrille>(
    () => ({
      enregistrer: (evaluationId, etudiantId, valeur) =>
        void dernier.current.enregistrerNote(evaluationId, etudiantId, valeur),
      selectionner: (etudiantId) => dernier.current.onSelectionner(etudiantId),
      deplacer: (j, i, sens) => {
        const cible = i + sens;
        if (cible < 0 || cible >= dernier.current.nombre) return;
        registre.current.get(`${j}-${cible}`)?.focus();
      },
      inscrire: (cle, champ) => {
        // React lets every old field go before it sets the new ones.
        if (champ) registre.current.set(cle, champ);
        else registre.current.delete(cle);
      },
      mesurer: virtualiseur.measureElement,
    }),
    [dernier, virtualiseur.measureElement],
  );

  // A field focused by the pointer is already in view: scrolling then would
  // move it from under the pointer before the click's mouse-up.
  const parPointeur = useRef(false);
  const rangs = virtualiseur.getVirtualItems();
  const colonnes = evaluations.length + 5;
  const lignes: JSX.Element[] = [];
  let fin = 0;
  for (const rang of rangs) {
    const etudiant = etudiants[rang.index];
    const resultat = etudiant && resultats.get(etudiant.id);
    if (!etudiant || !resultat) continue;
    if (rang.start > fin)
      lignes.push(<Espace key={`avant-${rang.index}`} hauteur={rang.start - fin} colonnes={colonnes} />);
    fin = rang.end;
    lignes.push(
      <LigneNotes
        key={etudiant.id}
        etudiant={etudiant}
        rang={rang.index}
        evaluations={evaluations}
        notes={donnees.notes}
        echecs={echecs}
        resultat={resultat}
        presenceMax={params.presenceMax}
        selectionnee={etudiant.id === selectionne}
        actions={actions}
      />,
    );
  }
  const total = virtualiseur.getTotalSize();
  if (total > fin) lignes.push(<Espace key="apres" hauteur={total - fin} colonnes={colonnes} />);

  return (
    <div
      ref={panneau}
      className="grille-notes"
      onMouseDown={() => (parPointeur.current = true)}
      onMouseUp={() => (parPointeur.current = false)}
      onFocus={(e) => {
        if (!parPointeur.current && e.target instanceof HTMLInputElement) revelerDansGrille(e.target, e.currentTarget);
        parPointeur.current = false;
      }}
    >
      {/* Only the rows in view are in the page: the counts tell a reader
          how many there are. */}
      <table
        ref={table}
        className={evaluations.length < 4 ? "serree" : undefined}
        aria-rowcount={etudiants.length + 1}
        aria-colcount={colonnes}
      >
        <thead>
          <tr aria-rowindex={1}>
            <th data-gabarit={nomLePlusLong}>Étudiant</th>
            {evaluations.map((evaluation) => (
              <th key={evaluation.id} className="n evaluation">
                {evaluation.libelle}
                <br />
                <span className="coef" style={{ opacity: 0.55, fontWeight: 500 }}>
                  coef {nombreFrancais(evaluation.coefficient)} · /{nombreFrancais(evaluation.bareme)}
                </span>
              </th>
            ))}
            <th className="n resultat resultat-0">Moyenne</th>
            <th className="n resultat resultat-1">Présence</th>
            <th className="n resultat resultat-2">Bonus</th>
            <th className="n resultat resultat-3">CC final</th>
          </tr>
        </thead>
        <tbody>{lignes}</tbody>
      </table>
    </div>
  );
}

// The room of the rows not drawn, so that the scroll bar says where the view is.
function Espace({ hauteur, colonnes }: { hauteur: number; colonnes: number }) {
  return (
    <tr className="espace" aria-hidden="true" style={{ height: hauteur }}>
      <td colSpan={colonnes} />
    </tr>
  );
}
