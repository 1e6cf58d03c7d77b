// Taking a camera stream out of a playing video without freezing the page.

const attenteDebranchementMs = 500;
const attenteImageMs = 1500;

// In this web view, painted without a compositor, the media pipeline's video
// thread waits for the page's main thread to paint each frame, and any change
// of the pipeline's state (a pause, the stream taken out, a track stopped
// under it, the video taken out of the page) waits for that thread: when a
// frame is due at that moment, both wait for each other and the page freezes
// for good. So the stream is taken out of the video just after a frame was
// painted, with the camera slowed to one frame a second, and the tracks stop
// only once no pipeline holds them.
export async function debrancherEntreDeuxImages(video: HTMLVideoElement, pistes: MediaStreamTrack[]): Promise<void> {
  // Out of the dialog's way, but still in the page: a video taken out of the
  // page is paused by the web view at a moment of its own.
  garer(video);
  await borne(Promise.all(pistes.map((piste) => piste.applyConstraints({ frameRate: 1 }))), attenteImageMs);
  await imageAffichee(video);
  const vide = new Promise<void>((fini) => {
    const attente = setTimeout(fini, attenteDebranchementMs);
    video.addEventListener(
      "emptied",
      () => {
        clearTimeout(attente);
        // The player is dropped within the task that fired "emptied".
        setTimeout(fini, 0);
      },
      { once: true },
    );
  });
  video.srcObject = null;
  video.pause();
  await vide;
}

function borne(promesse: Promise<unknown>, ms: number): Promise<void> {
  return new Promise((fini) => {
    const attente = setTimeout(fini, ms);
    promesse.then(
      () => {
        clearTimeout(attente);
        fini();
      },
      () => {
        clearTimeout(attente);
        fini();
      },
    );
  });
}

const nombreImages = (video: HTMLVideoElement) =>
  typeof video.getVideoPlaybackQuality === "function" ? video.getVideoPlaybackQuality().totalVideoFrames : 0;

// Settles a moment after the next frame was counted, once the page has
// painted it; or after a while when no frame comes.
function imageAffichee(video: HTMLVideoElement): Promise<void> {
  const depart = nombreImages(video);
  const limite = Date.now() + attenteImageMs;
  return new Promise((fini) => {
    const verifier = () => {
      if (nombreImages(video) !== depart || Date.now() > limite) setTimeout(fini, 50);
      else setTimeout(verifier, 10);
    };
    verifier();
  });
}

function garer(video: HTMLVideoElement): void {
  let garage = document.getElementById("velmor-cameras-rendues");
  if (!garage) {
    garage = document.createElement("div");
    garage.id = "velmor-cameras-rendues";
    garage.setAttribute("aria-hidden", "true");
    garage.style.cssText =
      "position: fixed; left: 0; top: 0; width: 1px; height: 1px; overflow: hidden; opacity: 0; pointer-events: none";
    document.body.append(garage);
  }
  garage.append(video);
}
