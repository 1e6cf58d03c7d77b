// The host ends a page that stopped answering and loads it again with this
// fragment, so that the page can say why it was reloaded.

const marque = "#sans-reponse";

export const texteRelanceSansReponse =
  "L'affichage de Velmor ne répondait plus : il a été rechargé. Une saisie qui n'était pas encore enregistrée est à refaire.";

let relancee: boolean | null = null;

// Read once, at the page's start, then removed from the address: a later
// reload of another cause says nothing.
export function pageRelanceeSansReponse(): boolean {
  if (relancee === null) {
    relancee = window.location.hash === marque;
    if (relancee) window.history.replaceState(null, "", window.location.pathname + window.location.search);
  }
  return relancee;
}
