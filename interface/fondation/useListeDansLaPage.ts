import { useEffect, useLayoutEffect, useRef, useState } from "react";
import {
  elementScroll,
  observeElementOffset,
  observeElementRect,
  observeWindowOffset,
  observeWindowRect,
  useVirtualizer,
  windowScroll,
} from "@tanstack/react-virtual";
import type { VirtualizerOptions } from "@tanstack/react-virtual";
import { avisPresent, useEtatFichierDonnees } from "./etatFichierDonnees";
import { useDessinParTranches } from "./useDessinParTranches";

export interface OptionsListe {
  count: number;
  // The size an item is given until one is drawn and measured.
  estimation: number;
  overscan: number;
  gap?: number;
  // Items drawn wherever the view is (the focus is in them or goes to them).
  gardes: readonly number[];
  // Items not drawn yet that one commit may add: the others come in the
  // next frames.
  parCommit: number;
  // Up to this many items the list is drawn whole: in flow (a table) that
  // costs a class little and keeps the browser's own scrolling (End) exact.
  entiereJusqua?: number;
}

// Where the list's start lies in what scrolls it.
function debutDans(c: HTMLElement, defilant: Element | null): number {
  const haut = c.getBoundingClientRect().top;
  if (defilant === null) return haut + window.scrollY;
  return haut - defilant.getBoundingClientRect().top + defilant.scrollTop;
}

// The scroll of the window, or of the box under the file notice's band.
function positionDe(dansLaBande: boolean): number {
  if (typeof window === "undefined") return 0;
  if (!dansLaBande) return window.scrollY;
  return document.querySelector(".app.avec-avis > .defile")?.scrollTop ?? 0;
}

// How far what scrolls stands from its end, once scrolled down at all.
function resteJusquALaFin(el: Element | null): number {
  return el && el.scrollTop > 0 ? el.scrollHeight - el.scrollTop - el.clientHeight : Infinity;
}

// The mean height of the first items drawn one after the other, snapped
// heights and all, the gaps between them left out.
function hauteurMoyenne(c: HTMLElement, ecart: number): number {
  const items = Array.from(c.querySelectorAll("[data-index]"));
  const index = (i: number) => Number(items[i]?.getAttribute("data-index"));
  let n = 1;
  while (n < items.length && index(n) === index(0) + n) n++;
  const premier = items[0];
  const dernier = items[n - 1];
  if (!premier || !dernier) return 0;
  return (dernier.getBoundingClientRect().bottom - premier.getBoundingClientRect().top - ecart * (n - 1)) / n;
}

// What makes the virtualizer follow the window or an element. The one list
// may follow both in turn: the window's are given as an element's.
type Suivi = Pick<VirtualizerOptions<Element, Element>, "observeElementRect" | "observeElementOffset" | "scrollToFn">;
const suivreFenetre = {
  observeElementRect: observeWindowRect,
  observeElementOffset: observeWindowOffset,
  scrollToFn: windowScroll,
} as unknown as Suivi;
const suivreElement = { observeElementRect, observeElementOffset, scrollToFn: elementScroll } as unknown as Suivi;

// A list that scrolls with the screen and draws only the items in view and a
// margin (each item's element carries `data-index` and is measured). What
// scrolls it is the window, or the frame's `.defile` while the file notice
// keeps its band (useBandeAvis): the virtualizer follows the one that
// scrolls, and moves to the other when the band comes or goes. The list's
// start in it is read after each render; an item not yet drawn is taken as
// tall as the first one drawn at this width, so that in a list of like items nothing moves
// as they come into view. For a short list, or where nothing is laid out (a
// page without layout), `sansMiseEnPage` says so and the caller draws every item.
export function useListeDansLaPage<E extends HTMLElement>({
  estimation,
  entiereJusqua = 0,
  gardes,
  parCommit,
  ...options
}: OptionsListe) {
  const conteneur = useRef<E>(null);
  const [marge, setMarge] = useState(0);
  const [sansMiseEnPage, setSansMiseEnPage] = useState(false);
  const estimee = useRef(estimation);
  const estimeePour = useRef<number | null>(null);
  const dansLaBande = useEtatFichierDonnees(avisPresent);
  const entiere = options.count <= entiereJusqua;
  // The element that scrolls the list, null for the window.
  const defilant = () => (dansLaBande ? (conteneur.current?.closest(".defile") ?? null) : null);
  const rangeExtractor = useDessinParTranches(gardes, parCommit);
  const virtuel = useVirtualizer<Element, Element>({
    ...options,
    rangeExtractor,
    enabled: !entiere,
    ...(dansLaBande ? suivreElement : suivreFenetre),
    getScrollElement: () => (dansLaBande ? defilant() : (window as unknown as Element)),
    estimateSize: () => estimee.current,
    // Rows of one kind differ by the pixel they are snapped to: taken at
    // their measure, each would move the list's end as it is drawn, and the
    // scroll the virtualizer then makes to make up for it stops the one
    // under way (End, a scroll to the bottom) short of that end.
    measureElement: (el) => {
      const h = el.getBoundingClientRect().height;
      return Math.abs(h - estimee.current) <= 1 ? estimee.current : h;
    },
    scrollMargin: marge,
  });

  // Where what scrolls stood as this render began (no event comes between
  // it and its commit).
  const positionAvant = positionDe(dansLaBande);

  // eslint-disable-next-line react-hooks/exhaustive-deps -- after every render: what sits above may have moved; each update is guarded
  useLayoutEffect(() => {
    const c = conteneur.current;
    const d = defilant();
    if (!c || entiere || (dansLaBande && !d)) return;
    const boite = c.getBoundingClientRect();
    // WebKit moves the scroll to keep in place an element of the rows it
    // had before the commit; the rows drawn for the place scrolled to are
    // already where they belong, and that move would take the view back.
    if (Math.abs(positionDe(dansLaBande) - positionAvant) > 1) (d ?? window).scrollTo({ top: positionAvant });
    if (boite.width === 0 && !sansMiseEnPage) setSansMiseEnPage(true);
    const haut = debutDans(c, d);
    if (Math.abs(haut - marge) > 0.5) setMarge(haut);
    // Once for a width, from the rows drawn then.
    const largeur = Math.round(boite.width);
    const h = hauteurMoyenne(c, options.gap ?? 0);
    if (h > 0 && largeur !== estimeePour.current) {
      estimeePour.current = largeur;
      if (Math.abs(h - estimee.current) > 0.01) {
        estimee.current = h;
        virtuel.measure({ keepMeasured: true });
      }
    }
  });

  // That move, set back, also stops WebKit's animated End and Home short of
  // where they go: while the list is drawn as it comes, the two keys take
  // what scrolls there at once. In a field they keep their own meaning, and
  // in a dialog the page behind it does not move.
  useEffect(() => {
    if (entiere) return;
    const surTouche = (e: KeyboardEvent) => {
      if ((e.key !== "End" && e.key !== "Home") || e.defaultPrevented) return;
      if (e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
      if (e.target instanceof Element && e.target.closest("input, textarea, select, [contenteditable], dialog")) return;
      const d = dansLaBande ? conteneur.current?.closest(".defile") : document.scrollingElement;
      if (!d) return;
      e.preventDefault();
      d.scrollTo({ top: e.key === "Home" ? 0 : d.scrollHeight, behavior: "instant" });
    };
    window.addEventListener("keydown", surTouche);
    return () => window.removeEventListener("keydown", surTouche);
  }, [entiere, dansLaBande]);

  // `changer` moves the list's height by the pixel its rows snap to: a view
  // scrolled to the end (within that pixel) stays at the end.
  const garderLaFin = (changer: () => void) => {
    const el = dansLaBande ? defilant() : document.scrollingElement;
    const aLaFin = resteJusquALaFin(el) <= 1;
    changer();
    if (el && aLaFin && resteJusquALaFin(el) > 0.5) el.scrollTop = el.scrollHeight;
  };

  return { conteneur, virtuel, sansMiseEnPage: sansMiseEnPage || entiere, garderLaFin };
}
