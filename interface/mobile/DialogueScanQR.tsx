import { useCallback, useLayoutEffect, useRef, useState } from "react";
import { assemblerFragmentsQR, lireFragmentQR } from "@velmor/core/fragmentsQR";
import { chooseOpenPath, readBytes } from "../hote/hote";
import { Avis } from "../fondation/kit/Avis";
import { Bouton } from "../fondation/kit/Bouton";
import { Modale } from "../fondation/kit/Modale";
import { useDernier } from "../fondation/useDernier";
import { cameraLiberee, libererCamera } from "./liberationCamera";
import { plateformeScan } from "./plateformeScan";
import type { FluxCamera } from "./plateformeScan";
import { texteProgressionQR } from "./texteProgressionQR";

export interface ProprietesDialogueScanQR {
  onPack: (octets: Uint8Array) => void;
  onFermer: () => void;
}

type EtatCamera = "demande" | "active" | "refusee";

const filtresImage = [{ name: "Image", extensions: ["png", "jpg", "jpeg", "webp"] }];

export function DialogueScanQR({ onPack, onFermer }: ProprietesDialogueScanQR) {
  const [camera, setCamera] = useState<EtatCamera>("demande");
  const [progression, setProgression] = useState({ lus: 0, total: 0 });
  const [message, setMessage] = useState<string | null>(null);
  // Read synchronously by both feeds (frames and images), so refs, not state.
  const vus = useRef(new Set<string>());
  const livre = useRef(false);
  const ouvert = useRef(false);
  const surPack = useDernier(onPack);
  const video = useRef<HTMLVideoElement>(null);
  const toile = useRef<HTMLCanvasElement>(null);

  const accepter = useCallback(
    (texte: string) => {
      if (!ouvert.current || livre.current || lireFragmentQR(texte) === null || vus.current.has(texte)) return;
      vus.current.add(texte);
      const resultat = assemblerFragmentsQR([...vus.current]);
      setProgression({ lus: resultat.total - resultat.manquants.length, total: resultat.total });
      if (resultat.complet && resultat.octets) {
        livre.current = true;
        surPack.current(resultat.octets);
      }
    },
    [surPack],
  );

  // A layout effect: its cleanup runs while the video is still in the page,
  // and hands it over to the camera's release before the dialog goes.
  useLayoutEffect(() => {
    ouvert.current = true;
    const plateforme = plateformeScan();
    // Per run of this effect: a grant that comes after this run's cleanup
    // must stop its own stream, or the camera stays on.
    let ferme = false;
    let flux: FluxCamera | null = null;
    let videoBranchee: HTMLVideoElement | null = null;
    let arreterBoucle: (() => void) | null = null;
    // The QR decoder is loaded with the dialog, not with the page, while
    // the camera is asked for.
    const boucle = import("./boucleImagesQR");
    // A decoder that cannot load leaves the camera without reading; the
    // image button still reports its own failure.
    boucle.catch(() => undefined);

    // The previous opening's camera is let go first.
    cameraLiberee()
      .then(() => (ferme ? null : plateforme.ouvrirCamera()))
      .then(
        (recu) => {
          if (recu === null) return;
          if (ferme) {
            libererCamera(plateforme, recu, null);
            return;
          }
          flux = recu;
          const elementVideo = video.current;
          const elementToile = toile.current;
          if (!elementVideo || !elementToile) return;
          try {
            videoBranchee = elementVideo;
            plateforme.brancherVideo(elementVideo, recu);
          } catch {
            // The notice takes the video's place: the camera goes with it.
            libererCamera(plateforme, recu, null);
            flux = null;
            videoBranchee = null;
            setCamera("refusee");
            return;
          }
          // Waiting for a code is shown once codes can be read.
          void boucle.then(
            ({ demarrerBoucleImages }) => {
              if (ferme) return;
              setCamera("active");
              arreterBoucle = demarrerBoucleImages(
                {
                  prochaineImage: (rappel) => plateforme.prochaineImage(rappel),
                  annulerImage: (id) => plateforme.annulerImage(id),
                  lireImage: () => plateforme.lireVideo(elementVideo, elementToile),
                },
                accepter,
              );
            },
            () => undefined,
          );
        },
        () => {
          if (!ferme) setCamera("refusee");
        },
      );

    return () => {
      ferme = true;
      ouvert.current = false;
      arreterBoucle?.();
      if (flux) libererCamera(plateforme, flux, videoBranchee);
      flux = null;
      videoBranchee = null;
    };
  }, [accepter]);

  const decoderDepuisImage = async () => {
    setMessage(null);
    try {
      const chemin = await chooseOpenPath({ multiple: false, directory: false, filters: filtresImage });
      if (chemin === null) return;
      const texte = await plateformeScan().lireCodeDansImage(await readBytes(chemin));
      if (texte === null || lireFragmentQR(texte) === null) {
        setMessage("Aucun code Velmor lisible dans cette image.");
        return;
      }
      accepter(texte);
    } catch {
      setMessage("Impossible de lire cette image.");
    }
  };

  return (
    <Modale
      titre="Scanner un QR du téléphone"
      sous="Présentez chaque code à la webcam — l'ordre n'a pas d'importance."
      onFermer={onFermer}
      pied={
        <>
          <Bouton variante="sec" onClick={() => void decoderDepuisImage()}>
            Décoder depuis une image…
          </Bouton>
          <Bouton variante="fant" onClick={() => onFermer()}>
            Annuler
          </Bouton>
        </>
      }
    >
      {camera === "refusee" ? (
        <Avis ton="attn">
          Webcam indisponible ou accès refusé. Utilisez « Décoder depuis une image » (capture d'écran ou photo du code),
          ou le fichier .pack classique.
        </Avis>
      ) : (
        <>
          <video
            ref={video}
            muted
            playsInline
            style={{ width: "100%", borderRadius: "var(--r2)", background: "var(--creux)", minHeight: 240 }}
          />
          <canvas ref={toile} hidden />
        </>
      )}
      <p className="note" aria-live="polite" style={{ marginTop: 12 }}>
        {texteProgressionQR(progression.lus, progression.total, camera === "active")}
      </p>
      {message !== null && (
        <Avis ton="attn" style={{ marginTop: 10 }}>
          {message}
        </Avis>
      )}
    </Modale>
  );
}
