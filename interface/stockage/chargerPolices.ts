// The stylesheet's faces are fetched as the script starts, while the start-up
// waits on the host: the first layout then finds them ready, instead of
// looking up system fallbacks for every text and laying the page out again
// when the faces arrive.
export function chargerPolices(polices: FontFaceSet | undefined = document.fonts): void {
  if (!polices) return;
  for (const face of polices) {
    // A face that fails to load leaves its fallback in place.
    face.load().catch(() => undefined);
  }
}
