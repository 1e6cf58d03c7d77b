// What the settings screen says after a restore travels across the page's
// reload in the address's fragment: the host never sees it and the router,
// held in memory, leaves it alone.

const prefixe = "#restauree=";

export function noterRestauration(texte: string): void {
  window.history.replaceState(null, "", prefixe + encodeURIComponent(texte));
}

// Gives the note once, and removes it so a later reload shows nothing.
export function lireNoteRestauration(): string | null {
  const fragment = window.location.hash;
  if (!fragment.startsWith(prefixe)) return null;
  window.history.replaceState(null, "", window.location.pathname + window.location.search);
  try {
    return decodeURIComponent(fragment.slice(prefixe.length));
  } catch {
    return null;
  }
}

// The route state that opens the settings screen with that note.
export interface EtatRestauration {
  restauree: string;
}

export function noteDeLEtat(etat: unknown): string | null {
  const note = (etat as Partial<EtatRestauration> | null)?.restauree;
  return typeof note === "string" ? note : null;
}
