// The scan dialog's progress line: nothing (or the wait while the camera
// runs) before the first chunk, then "lus/total code(s) lu(s)".

export function texteProgressionQR(lus: number, total: number, cameraActive: boolean): string {
  if (total === 0) return cameraActive ? "En attente d'un code…" : "";
  const compte = `${lus}/${total} code${total > 1 ? "s" : ""} lu${lus > 1 ? "s" : ""}`;
  return lus < total ? `${compte} — présentez le suivant.` : compte;
}
