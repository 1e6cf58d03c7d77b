import { useEffect, useState } from "react";
import type { RefObject } from "react";
import { useDernier } from "../useDernier";
import { abandonnerAttente, cibleDeLEcran, dansLeCycle, elementsDuCycle, focaliserDesQueDessine } from "../focusEcran";

interface Couche {
  element: HTMLElement;
  fermer: () => void;
  ouvreur: HTMLElement | null;
  // The opener's ancestors, nearest first, read at opening: once the opener
  // is gone, the focus goes back to the nearest of them still shown.
  ancetres: HTMLElement[];
}

// The open dialogs and the palette, the one drawn on top last.
const pile: Couche[] = [];
// The elements this module made inert, and only those: it gives back
// nothing it did not take.
const inertes = new Set<Element>();
let observateurFreres: MutationObserver | null = null;
// The layer closed in the current commit: a dialog opened by its closing (the
// palette's choice asking about unsaved edits) inherits its opener.
let fermeeALInstant: Couche | null = null;

const focalise = () =>
  document.activeElement instanceof HTMLElement && document.activeElement !== document.body
    ? document.activeElement
    : null;

// Everything but the top layer and its ancestors gets `inert`: at each level
// from the layer up to the body, its siblings. The dialogs are drawn where
// their screen renders them, so the frame around them is inerted piece by
// piece rather than as one root.
function appliquerInertie() {
  for (const e of inertes) e.removeAttribute("inert");
  inertes.clear();
  observateurFreres?.disconnect();
  observateurFreres = null;
  const haut = pile.at(-1);
  if (!haut) return;
  const chemin = new Set<Element>();
  for (let n: Element | null = haut.element; n && n !== document.body; n = n.parentElement) chemin.add(n);
  // A notice or a row added behind the dialog while it is open is inert too.
  observateurFreres = new MutationObserver(appliquerInertie);
  for (const n of chemin) {
    const parent = n.parentElement;
    if (!parent) continue;
    observateurFreres.observe(parent, { childList: true });
    for (const frere of Array.from(parent.children)) {
      if (chemin.has(frere) || frere.hasAttribute("inert")) continue;
      frere.setAttribute("inert", "");
      inertes.add(frere);
    }
  }
}

// Only the top layer hears Escape and Tab. Listened to on the window before
// any element: a press closes one layer, whichever element has the focus.
function surTouche(e: KeyboardEvent) {
  const haut = pile.at(-1);
  if (!haut) return;
  if (e.key === "Escape") {
    e.preventDefault();
    e.stopPropagation();
    haut.fermer();
    return;
  }
  // WebKitGTK names Shift+Tab "Unidentified"; its code stays "Tab".
  if ((e.key !== "Tab" && e.code !== "Tab") || e.ctrlKey || e.altKey || e.metaKey) return;
  const elements = elementsDuCycle(haut.element);
  const debut = elements[0];
  const fin = elements.at(-1);
  if (!debut || !fin) {
    e.preventDefault();
    return;
  }
  const actif = document.activeElement;
  if (!haut.element.contains(actif)) {
    e.preventDefault();
    (e.shiftKey ? fin : debut).focus();
  } else if (e.shiftKey && actif === debut) {
    e.preventDefault();
    fin.focus();
  } else if (!e.shiftKey && actif === fin) {
    e.preventDefault();
    debut.focus();
  }
}

function cibleDuRetour(couche: Couche, haut: Couche | undefined): HTMLElement | null {
  const portee = haut?.element ?? document.body;
  if (couche.ouvreur?.isConnected && portee.contains(couche.ouvreur)) return couche.ouvreur;
  for (const ancetre of couche.ancetres) {
    if (!ancetre.isConnected || !portee.contains(ancetre) || ancetre === portee) continue;
    if (ancetre.matches(dansLeCycle)) return ancetre;
    if (ancetre.matches("tr, li, [role='row']")) {
      const dedans = elementsDuCycle(ancetre)[0];
      if (dedans) return dedans;
    }
  }
  return haut ? (elementsDuCycle(haut.element)[0] ?? null) : null;
}

// Once the commit that closed `couche` is over (a dialog it opened has
// mounted, the screen it led to is drawn), the focus goes back to its opener
// unless something already holds it.
function rendreLeFocus(couche: Couche) {
  if (fermeeALInstant === couche) fermeeALInstant = null;
  const haut = pile.at(-1);
  const actif = document.activeElement;
  if (haut ? haut.element.contains(actif) : actif !== null && actif !== document.body && actif.isConnected) return;
  const cible = cibleDuRetour(couche, haut);
  // With its opener gone: the screen's heading, once drawn (a screen
  // opened by the palette may draw it only once its data came).
  if (cible) cible.focus();
  else if (!haut) focaliserDesQueDessine(() => cibleDeLEcran());
}

function retirer(couche: Couche) {
  const i = pile.indexOf(couche);
  if (i < 0) return;
  const etaitEnHaut = i === pile.length - 1;
  pile.splice(i, 1);
  appliquerInertie();
  if (pile.length === 0) window.removeEventListener("keydown", surTouche, true);
  if (!etaitEnHaut) return;
  fermeeALInstant = couche;
  queueMicrotask(() => rendreLeFocus(couche));
}

function ajouter(couche: Couche) {
  abandonnerAttente();
  const heritage = fermeeALInstant;
  if (
    heritage &&
    (couche.ouvreur === null || !couche.ouvreur.isConnected || heritage.element.contains(couche.ouvreur))
  ) {
    couche.ouvreur = heritage.ouvreur;
    couche.ancetres = heritage.ancetres;
  }
  if (pile.length === 0) window.addEventListener("keydown", surTouche, true);
  pile.push(couche);
  appliquerInertie();
}

function lignee(e: HTMLElement | null): HTMLElement[] {
  const ancetres: HTMLElement[] = [];
  for (let n = e?.parentElement ?? null; n && n !== document.body; n = n.parentElement) ancetres.push(n);
  return ancetres;
}

// Makes the element of `ref` (a dialog or the palette, shown while the
// calling component is mounted) the top layer: the page behind it is inert,
// Escape calls `onFermer` of the top layer only, Tab goes round it, and once
// it is gone the focus goes back to the element that had it at opening.
export function useCoucheModale(ref: RefObject<HTMLElement>, onFermer: () => void): void {
  // Read while rendering, before a field of the content takes the focus
  // as it mounts: that field did not open the dialog.
  const [ouvreur] = useState(focalise);
  const fermer = useDernier(onFermer);

  useEffect(() => {
    const element = ref.current;
    if (!element) return;
    const couche: Couche = { element, fermer: () => fermer.current(), ouvreur, ancetres: lignee(ouvreur) };
    ajouter(couche);
    return () => retirer(couche);
  }, [ref, ouvreur, fermer]);
}
