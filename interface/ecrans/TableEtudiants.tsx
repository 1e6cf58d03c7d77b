import { Fragment, useLayoutEffect, useMemo, useRef, useState } from "react";
import type { CSSProperties, FocusEvent, ReactNode, Ref } from "react";
import type { Etudiant } from "@velmor/core/modeles";
import { useEntreeParTab } from "../fondation/useEntreeParTab";
import { useListeDansLaPage } from "../fondation/useListeDansLaPage";
import { LigneEtudiant } from "./LigneEtudiant";
import type { ActionsLigneEtudiant } from "./LigneEtudiant";
import type { ValeursSaisie } from "./listeEtudiants";

// Rows not drawn yet that one commit adds: a screen of rows comes in a few
// frames rather than in one long task.
const lignesParCommit = 12;

export interface ProprietesTableEtudiants {
  etudiants: readonly Etudiant[];
  edition: { id: number; valeurs: ValeursSaisie } | null;
  arme: number | null;
  actions: ActionsLigneEtudiant;
  // The entry row, always last, and the table's foot.
  saisie: ReactNode;
  pied: ReactNode;
}

const focalisables = (tr: Element) => Array.from(tr.querySelectorAll<HTMLElement>("button, input"));
// The room of rows not drawn; `cellule` for the one whose height is set after layout.
function Espace({ hauteur, cellule }: { hauteur: number; cellule?: Ref<HTMLTableCellElement> }) {
  return (
    <tr aria-hidden="true" className="espace-liste">
      <td ref={cellule} colSpan={6} style={{ height: hauteur }} />
    </tr>
  );
}

// The class's student rows: only those in view and a margin are drawn, in a
// table of fixed column widths, so that a row drawn later never moves the
// others; the reader hears the rows' count and each row's place. The row
// that holds the focus, and the one being edited, stay drawn; Tab into the
// rows from above or below lands on the true first or last row.
export function TableEtudiants({ etudiants, edition, arme, actions, saisie, pied }: ProprietesTableEtudiants) {
  const [gardee, setGardee] = useState<number | null>(null);
  const aFocaliser = useRef<{ index: number; dernier: boolean } | null>(null);
  const total = etudiants.length;
  const chiffres = useMemo(() => etudiants.reduce((n, e) => Math.max(n, e.numero.length), 2), [etudiants]);
  const editee = edition === null ? -1 : etudiants.findIndex((e) => e.id === edition.id);

  const {
    conteneur: corps,
    virtuel,
    sansMiseEnPage,
    garderLaFin,
  } = useListeDansLaPage<HTMLTableSectionElement>({
    count: total,
    estimation: 45,
    overscan: 12,
    gardes: [gardee ?? -1, editee],
    parCommit: lignesParCommit,
    entiereJusqua: 80,
  });

  // A row asked for by the keyboard gets the focus once it is drawn.
  useLayoutEffect(() => {
    const c = corps.current;
    if (!c) return;
    const demande = aFocaliser.current;
    const tr = demande && c.querySelector(`tr[data-index="${demande.index}"]`);
    if (demande && tr) {
      aFocaliser.current = null;
      const cibles = focalisables(tr);
      (demande.dernier ? cibles.at(-1) : cibles[0])?.focus();
    }
  });

  const entreeParTab = useEntreeParTab();
  const entree = (e: FocusEvent<HTMLTableSectionElement>) => {
    const ligne = (e.target as HTMLElement).closest("tr[data-index]");
    if (!ligne) return;
    const i = Number(ligne.getAttribute("data-index"));
    setGardee(i);
    const depuis = e.relatedTarget instanceof Element ? e.relatedTarget.closest("tr[data-index]") : null;
    const sens = entreeParTab.current;
    if (depuis || !(e.relatedTarget instanceof Node) || sens === null) return;
    const attendue = sens === "arriere" ? total - 1 : 0;
    if (i === attendue) return;
    aFocaliser.current = { index: attendue, dernier: sens === "arriere" };
    setGardee(attendue);
    virtuel.scrollToIndex(attendue, { align: "auto" });
  };

  const elements = sansMiseEnPage
    ? etudiants.map((_, index) => ({ index, start: 0, end: 0 }))
    : virtuel.getVirtualItems();
  const avant = sansMiseEnPage || elements.length === 0 ? 0 : elements[0]!.start - virtuel.options.scrollMargin;
  const apres =
    sansMiseEnPage || elements.length === 0
      ? 0
      : virtuel.getTotalSize() - (elements.at(-1)!.end - virtuel.options.scrollMargin);
  // The rows drawn stand as the pixel snaps them, a pixel more or less than
  // the list counts for them: the space below takes up the difference, so
  // that the table keeps the height the list gives it. A table that changed
  // height by a pixel as it scrolls would have WebKit take back a scroll
  // under way (End) to a place it had passed.
  const fin = useRef<HTMLTableCellElement>(null);
  // After every render, before it is painted.
  useLayoutEffect(() => {
    const td = fin.current;
    const lignes = corps.current?.querySelectorAll<HTMLElement>("tr[data-index]");
    const dessines = virtuel.getVirtualItems();
    if (!td || !lignes || lignes.length === 0 || dessines.length === 0) return;
    const reel = lignes[lignes.length - 1]!.getBoundingClientRect().bottom - lignes[0]!.getBoundingClientRect().top;
    const compte = dessines.at(-1)!.end - dessines[0]!.start;
    const hauteur = `${Math.max(0, apres + compte - reel)}px`;
    if (td.style.height !== hauteur) garderLaFin(() => (td.style.height = hauteur));
  });

  return (
    <table className="colonnes liste-fixe" aria-rowcount={total + 2}>
      <colgroup>
        <col className="col-numero" style={{ "--chiffres": chiffres } as CSSProperties} />
        <col />
        <col />
        <col className="col-matricule" />
        <col className="col-statut" />
        <col className="col-actions" />
      </colgroup>
      <thead>
        <tr aria-rowindex={1}>
          <th>N°</th>
          <th>Nom</th>
          <th>Prénom</th>
          <th>Matricule</th>
          <th>Statut</th>
          <th />
        </tr>
      </thead>
      <tbody ref={corps} onFocus={entree}>
        {avant > 0 && <Espace hauteur={avant} />}
        {elements.map(({ index, start }, k) => {
          const e = etudiants[index]!;
          // A row kept drawn away from those in view: the rows between stand as space.
          const ecart = k > 0 ? start - elements[k - 1]!.end : 0;
          return (
            <Fragment key={e.id}>
              {ecart > 0 && <Espace hauteur={ecart} />}
              <LigneEtudiant
                index={index}
                mesurer={sansMiseEnPage ? undefined : virtuel.measureElement}
                etudiant={e}
                edition={edition?.id === e.id ? edition.valeurs : null}
                arme={arme === e.id}
                actions={actions}
              />
            </Fragment>
          );
        })}
        {!sansMiseEnPage && <Espace hauteur={apres} cellule={fin} />}
        {saisie}
      </tbody>
      {pied}
    </table>
  );
}
