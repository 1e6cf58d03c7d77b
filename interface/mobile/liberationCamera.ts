// The camera is given back in steps (the video, then the tracks), which
// takes a moment: an opening of the scan dialog waits for the previous
// opening's camera to be let go before asking for it again. The one place
// that stops the camera's tracks.

import type { FluxCamera, PlateformeScan } from "./plateformeScan";

let enCours: Promise<void> = Promise.resolve();

function arreterPistes(flux: FluxCamera): void {
  for (const piste of flux.getTracks()) piste.stop();
}

// Settles once every camera handed back so far is let go.
export function cameraLiberee(): Promise<void> {
  return enCours;
}

// `video` is where `flux` is shown, if anywhere; it is taken out of the
// dialog at once, so call this before the dialog leaves the page.
export function libererCamera(plateforme: PlateformeScan, flux: FluxCamera, video: HTMLVideoElement | null): void {
  let relache: Promise<void>;
  try {
    relache = plateforme.debrancherVideo(flux, video);
  } catch (e) {
    relache = Promise.reject(e);
  }
  // Whatever failed on the way, no track stays live; the video goes once
  // no pipeline holds them.
  const liberation = relache
    .catch(() => undefined)
    .then(() => arreterPistes(flux))
    .catch(() => undefined)
    .then(() => video?.remove());
  enCours = Promise.all([enCours, liberation]).then(() => undefined);
}
