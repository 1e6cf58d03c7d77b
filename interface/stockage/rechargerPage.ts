// A reload runs the whole start-up again. Tests put their own in its place:
// their page cannot reload.

let recharger: () => void = () => window.location.reload();

export function rechargerPage(): void {
  recharger();
}

export function remplacerRechargement(nouveau: (() => void) | null): void {
  recharger = nouveau ?? (() => window.location.reload());
}
