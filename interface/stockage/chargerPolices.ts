// The stylesheet's faces, already asked for by the page's preload links, are
// made ready as the script starts, while the start-up waits on the host: the
// first layout then finds them ready, instead of looking up system fallbacks
// for every text and laying the page out again when the faces arrive.
export function chargerPolices(): void {
  for (const face of document.fonts) {
    // A face that fails to load leaves its fallback in place.
    face.load().catch(() => undefined);
  }
}
