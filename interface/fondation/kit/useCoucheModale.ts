import { useLayoutEffect, useState } from "react";
import type { RefObject } from "react";
import { create } from "zustand";
import { useDernier } from "../useDernier";
import { abandonnerAttente, elementsDuCycle, rendreLeFocus } from "../focusEcran";

// One open dialog or the palette. The platform's top layer draws it above the
// page and makes the rest inert (`showModal`); what it leaves to us is where
// the focus goes once it is gone, and what the frame shows inside it.
interface Couche {
  element: HTMLDialogElement;
  fermer: () => void;
  ouvreur: HTMLElement | null;
  // The opener's ancestors, nearest first, read at opening: once the opener
  // is gone, the focus goes back to the nearest of them still shown.
  ancetres: HTMLElement[];
  // Where the frame's notice about the data file is drawn while this layer
  // is on top: inside it, or the inert page would hide it.
  placeAvis: HTMLElement | null;
  // Says in the dialog why an action run from it failed; null clears it.
  signaler: (refus: string | null) => void;
  observateur: MutationObserver;
}

// The open layers, the one shown last on top, as the top layer orders them.
const pile: Couche[] = [];
// The layer closed in the current commit: a dialog opened by its closing (the
// palette's choice asking about unsaved edits) inherits its opener.
let fermeeALInstant: Couche | null = null;

// The place of the notice in the top layer, for the frame to draw it there.
export const usePlaceAvis = create<{ place: HTMLElement | null }>()(() => ({ place: null }));

function publier() {
  usePlaceAvis.setState({ place: pile.at(-1)?.placeAvis ?? null });
}

export interface CoucheOuverte {
  signaler: (refus: string | null) => void;
  ouverte: () => boolean;
}

// The dialog on top now, for an action started from it to say its failure
// there; null with none open.
export function coucheDuHaut(): CoucheOuverte | null {
  const haut = pile.at(-1);
  return haut ? { signaler: haut.signaler, ouverte: () => pile.includes(haut) } : null;
}

const focalise = () =>
  document.activeElement instanceof HTMLElement && document.activeElement !== document.body
    ? document.activeElement
    : null;

// The top layer keeps Tab inside the dialog, but WebKitGTK also stops on the
// dialog itself, a scrolling box with no name to read: Tab goes round its
// elements here.
function surTouche(e: KeyboardEvent) {
  const haut = pile.at(-1);
  // WebKitGTK names Shift+Tab "Unidentified"; its code stays "Tab".
  if (!haut || (e.key !== "Tab" && e.code !== "Tab") || e.ctrlKey || e.altKey || e.metaKey) return;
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

// Once the commit that closed `couche` is over (a dialog it opened has
// mounted, the screen it led to is drawn), the focus goes back to its opener
// unless something already holds it.
function apresFermeture(couche: Couche) {
  if (fermeeALInstant === couche) fermeeALInstant = null;
  const haut = pile.at(-1);
  rendreLeFocus(haut?.element ?? null, couche.ouvreur, couche.ancetres);
}

function retirer(couche: Couche) {
  const i = pile.indexOf(couche);
  if (i < 0) return;
  const etaitEnHaut = i === pile.length - 1;
  pile.splice(i, 1);
  couche.observateur.disconnect();
  publier();
  if (pile.length === 0) window.removeEventListener("keydown", surTouche, true);
  if (!etaitEnHaut) return;
  fermeeALInstant = couche;
  queueMicrotask(() => apresFermeture(couche));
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
  publier();
}

function lignee(e: HTMLElement | null): HTMLElement[] {
  const ancetres: HTMLElement[] = [];
  for (let n = e?.parentElement ?? null; n && n !== document.body; n = n.parentElement) ancetres.push(n);
  return ancetres;
}

export interface OptionsCouche {
  // The element inside the dialog where the frame's notice is drawn.
  placeAvis?: RefObject<HTMLElement>;
  signaler?: (refus: string | null) => void;
}

// Shows the dialog of `ref` modal while the calling component is mounted:
// Escape (the platform's `cancel`) calls `onFermer` of the top layer only,
// Tab goes round it, and once it is gone the focus goes back to the element
// that had it at opening.
export function useCoucheModale(
  ref: RefObject<HTMLDialogElement>,
  onFermer: () => void,
  options: OptionsCouche = {},
): void {
  // Read while rendering, before a field of the content takes the focus
  // as it mounts: that field did not open the dialog.
  const [ouvreur] = useState(focalise);
  const fermer = useDernier(onFermer);
  const { placeAvis, signaler } = options;
  const signalerDernier = useDernier(signaler ?? (() => undefined));

  // Before paint, and before the content's effects place the focus: shown
  // modal, the dialog's first element has it.
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    // A focused element that goes away with the content it belonged to (a
    // form closed by its own button) leaves the focus on the body: it comes
    // back into the dialog.
    const observateur = new MutationObserver(() => {
      // A layer closing in this commit gives the focus back itself.
      if (pile.at(-1) === couche && fermeeALInstant === null) rendreLeFocus(element, null, []);
    });
    const couche: Couche = {
      element,
      fermer: () => fermer.current(),
      ouvreur,
      ancetres: lignee(ouvreur),
      placeAvis: placeAvis?.current ?? null,
      signaler: (refus) => signalerDernier.current(refus),
      observateur,
    };
    const annuler = (e: Event) => {
      e.preventDefault();
      couche.fermer();
    };
    // Closed by the platform all the same (a second Escape it no longer
    // lets be cancelled): the component decides, shown again until it goes.
    const surClose = () => {
      couche.fermer();
      queueMicrotask(() => {
        if (element.isConnected && !element.open) element.showModal();
      });
    };
    element.addEventListener("cancel", annuler);
    element.addEventListener("close", surClose);
    ajouter(couche);
    // A field that took the focus as it mounted (`autoFocus`) keeps it: the
    // platform would give it to the dialog's first element.
    const choisi = element.contains(document.activeElement) ? document.activeElement : null;
    if (!element.open) element.showModal();
    if (choisi instanceof HTMLElement && choisi.isConnected) choisi.focus();
    observateur.observe(element, { childList: true, subtree: true });
    return () => {
      element.removeEventListener("cancel", annuler);
      element.removeEventListener("close", surClose);
      retirer(couche);
    };
  }, [ref, ouvreur, fermer, placeAvis, signalerDernier]);
}
