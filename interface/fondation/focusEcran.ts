// Where the focus goes when what the window shows changes under it (another
// screen, a tab, a view of the same screen, a dialog closed with its opener
// gone): on the new content's heading, or on the element the screen named,
// once it is drawn. Never left on the body, where the next Tab would start
// over at the logo and a screen reader would say nothing.

// What Tab reaches: the one definition of what takes the focus, for the
// screens, the dialogs and the returns after them.
export const dansLeCycle =
  "input:not([disabled]), textarea:not([disabled]), select:not([disabled]), button:not([disabled]), a[href], [tabindex]:not([tabindex='-1'])";

// Hidden elements (a collapsed section) are skipped; jsdom has no layout and
// counts everything as shown.
const affiche = (e: HTMLElement) => typeof e.checkVisibility !== "function" || e.checkVisibility();

export function elementsDuCycle(racine: HTMLElement): HTMLElement[] {
  return Array.from(racine.querySelectorAll<HTMLElement>(dansLeCycle)).filter(affiche);
}

// Put on the element that a screen opens on instead of its heading (a
// control, or a group whose first control takes the focus): the roll call
// opens on its first tile.
export const cibleFocus = { "data-cible-focus": "" } as const;

// The navigation's state that names, inside the new screen, the element to
// focus: a tab opened from the tab bar keeps the focus on the tab bar.
export interface EtatFocus {
  focusSur: string;
}

export function focusSur(selecteur: string): EtatFocus {
  return { focusSur: selecteur };
}

export function selecteurDeLEtat(etat: unknown): string | undefined {
  if (typeof etat !== "object" || etat === null || !("focusSur" in etat)) return undefined;
  const { focusSur: selecteur } = etat as { focusSur: unknown };
  return typeof selecteur === "string" ? selecteur : undefined;
}

const principal = () => document.querySelector<HTMLElement>("main");

// A heading takes the focus without joining the Tab order.
function titreFocalisable(e: HTMLElement): HTMLElement {
  if (!e.hasAttribute("tabindex")) e.tabIndex = -1;
  return e;
}

export const premierDuCycle = (e: HTMLElement): HTMLElement | null =>
  e.matches(dansLeCycle) ? e : (elementsDuCycle(e)[0] ?? null);

// The element the screen now shown opens on: the one `selecteur` names, else
// the one it marked, else its main heading; null while none is drawn. A
// heading still `aria-busy` (its number yet to come) is not drawn yet: a
// screen reader would read it half written.
export function cibleDeLEcran(selecteur?: string): HTMLElement | null {
  const racine = principal() ?? document.body;
  const nommee = selecteur === undefined ? null : racine.querySelector<HTMLElement>(selecteur);
  if (nommee) return premierDuCycle(nommee) ?? titreFocalisable(nommee);
  const marquee = racine.querySelector<HTMLElement>("[data-cible-focus]");
  if (marquee) return premierDuCycle(marquee);
  const titre = racine.querySelector<HTMLElement>("h1:not([aria-busy='true'])");
  return titre ? titreFocalisable(titre) : null;
}

let arreterLAttente: (() => void) | null = null;
let place: HTMLElement | null = null;

// Ends the current wait: a dialog that opens holds the focus itself.
export function abandonnerAttente(): void {
  arreterLAttente?.();
}

const libre = (actif: Element | null) => actif === null || actif === document.body || !actif.isConnected;

// Puts the focus on what `trouver` gives as soon as it is drawn (a screen
// whose heading comes with its data); until then `main` holds it, so that
// nothing is lost to the body. A focus the new content placed itself (its
// first field) is kept, and the wait ends as soon as the teacher moves the
// focus or presses the pointer. Until then, a redraw that drops the focus
// to the body (the heading replaced once loaded) gives it to the new target.
export function focaliserDesQueDessine(trouver: () => HTMLElement | null): void {
  abandonnerAttente();
  const cadre = principal();
  const actif = document.activeElement;
  // Something of the new content already has it: the screen chose. What
  // this module placed last (the previous screen's heading) is no choice.
  if (actif instanceof HTMLElement && actif !== cadre && actif !== place && cadre?.contains(actif)) return;
  let tenu: HTMLElement | null = null;
  const placer = () => {
    const cible = trouver();
    const suivant = cible ?? cadre;
    if (!suivant) return;
    if (suivant === cadre && !cadre.hasAttribute("tabindex")) cadre.tabIndex = -1;
    tenu = suivant;
    place = suivant;
    if (document.activeElement !== suivant) suivant.focus();
  };
  const surMutation = () => {
    const present = document.activeElement;
    if (libre(present) || (present === cadre && tenu === cadre)) placer();
    else if (present !== tenu) arreter();
  };
  const surFocus = (e: FocusEvent) => {
    if (e.target !== tenu) arreter();
  };
  const observateur = new MutationObserver(surMutation);
  const arreter = () => {
    observateur.disconnect();
    document.removeEventListener("focusin", surFocus, true);
    document.removeEventListener("pointerdown", arreter, true);
    if (arreterLAttente === arreter) arreterLAttente = null;
  };
  placer();
  observateur.observe(document.body, {
    childList: true,
    subtree: true,
    attributes: true,
    attributeFilter: ["aria-busy"],
  });
  document.addEventListener("focusin", surFocus, true);
  document.addEventListener("pointerdown", arreter, true);
  arreterLAttente = arreter;
}

// The one return of a focus that its element left behind (a dialog closed,
// a focused button removed): nothing moves while an element of `portee` (the
// open dialog; null for the page) holds it. Else the opener if still shown,
// then the nearest of its ancestors that takes the focus or holds a row's
// controls, then the dialog's first element, or the screen's own target.
export function rendreLeFocus(portee: HTMLElement | null, ouvreur: HTMLElement | null, ancetres: HTMLElement[]): void {
  const actif = document.activeElement;
  if (portee ? portee.contains(actif) : !libre(actif)) return;
  const dans = portee ?? document.body;
  const montre = (e: HTMLElement) => e.isConnected && dans.contains(e) && e !== dans;
  let cible = ouvreur && montre(ouvreur) ? ouvreur : null;
  for (const ancetre of ancetres) {
    if (cible) break;
    if (!montre(ancetre)) continue;
    if (ancetre.matches(dansLeCycle)) cible = ancetre;
    else if (ancetre.matches("tr, li, [role='row']")) cible = elementsDuCycle(ancetre)[0] ?? null;
  }
  cible ??= portee ? premierDuCycle(portee) : null;
  // With its opener gone: the screen's heading, once drawn (a screen
  // opened by the palette may draw it only once its data came).
  if (cible) cible.focus();
  else if (!portee) focaliserDesQueDessine(() => cibleDeLEcran());
}
