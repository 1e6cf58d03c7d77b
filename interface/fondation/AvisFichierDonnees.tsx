import { phrasesChangement } from "@velmor/core/fichierChange";
import { useLayoutEffect, useRef, useState } from "react";
import type { ReactNode } from "react";
import { createPortal } from "react-dom";
import { useNavigate } from "react-router-dom";
import { useEtatFichierDonnees } from "./etatFichierDonnees";
import type { ChangementFichier } from "./etatFichierDonnees";
import { Bouton } from "./kit/Bouton";
import { usePlaceAvis } from "./kit/useCoucheModale";
import {
  etapeCopie,
  libelleContinuerSurCopie,
  libelleCopieAilleurs,
  libelleGarder,
  libelleOuvrirQuandMeme,
  libelleReessayerCopie,
  texteConfirmerSansCopie,
  libelleDeplacer,
  libelleFermer,
  libelleOuvrirAutre,
  libelleOuvrirTelQuel,
  texteEchecCopieFermeture,
  texteLectureSeule,
  texteVerrouPris,
} from "./textesFichierDonnees";
import { messageErreur } from "./useAction";

// With no rescue copy, the work the program held is in no file, unless the
// device only went away: what was written is still on it.
function sansCopieAPerdre(changement: ChangementFichier): boolean {
  return changement.copie === null && changement.cause !== "unreachable";
}

// What the frame must say about the data file itself, above every screen in a
// band of its own (the screens scroll under it, see useBandeAvis), or in the
// dialog on top: the screen stays as it was, the edit that was refused with it.
export function AvisFichierDonnees() {
  const { changement, verrouPris, lectureSeule, fermeture, issues } = useEtatFichierDonnees();
  const naviguer = useNavigate();
  const [refus, setRefus] = useState<string | null>(null);
  // Opening the file as it is now, with no rescue copy, loses the work: asked first.
  const [confirmation, setConfirmation] = useState(false);
  const ref = useRef<HTMLDivElement>(null);
  // With a dialog open, the page behind is inert: the notice is drawn in
  // that dialog, and kept in the page unseen, so that nothing moves there.
  const dansLeDialogue = usePlaceAvis((e) => e.place);
  // Growing above the screens, the notice would push the field being typed
  // in, and the failure told beside it, out of the window: the screens
  // scroll by as much, so that what the teacher was looking at stays in place.
  const hauteur = useRef(0);
  useLayoutEffect(() => {
    const h = ref.current?.offsetHeight ?? 0;
    const ecart = h - hauteur.current;
    hauteur.current = h;
    const actif = document.activeElement;
    const defile = ref.current?.parentElement?.querySelector<HTMLElement>(":scope > .defile");
    if (ecart > 0 && defile && actif !== null && actif !== document.body && !ref.current?.contains(actif))
      defile.scrollTop += ecart;
  });

  const suite = (travail: Promise<string | null | void>) => {
    setRefus(null);
    travail.then(
      (raison) => setRefus(raison ?? null),
      (echec: unknown) => setRefus(messageErreur(echec)),
    );
  };

  let textes: ReactNode[] = [];
  let boutons: ReactNode = null;
  if (fermeture) {
    textes = changement
      ? [phrasesChangement[changement.cause], etapeCopie(changement)]
      : [`${texteEchecCopieFermeture} ${fermeture.echecCopie ?? ""}`];
    boutons = (
      <Bouton variante="pri" onClick={fermeture.fermer}>
        {libelleFermer}
      </Bouton>
    );
  } else if (changement && confirmation && sansCopieAPerdre(changement)) {
    textes = [phrasesChangement[changement.cause], etapeCopie(changement), texteConfirmerSansCopie];
    boutons = issues && (
      <>
        <Bouton variante="pri" onClick={() => setConfirmation(false)}>
          {libelleGarder}
        </Bouton>
        <Bouton variante="danger" onClick={issues.ouvrirTelQuel}>
          {libelleOuvrirQuandMeme}
        </Bouton>
      </>
    );
  } else if (changement) {
    const copie = changement.copie;
    textes = [phrasesChangement[changement.cause], etapeCopie(changement)];
    boutons = issues && (
      <>
        {changement.echecCopie !== null && (
          <>
            <Bouton variante="pri" onClick={() => suite(issues.reessayerSecours())}>
              {libelleReessayerCopie}
            </Bouton>
            <Bouton onClick={() => suite(issues.secourirAilleurs())}>{libelleCopieAilleurs}</Bouton>
          </>
        )}
        <Bouton
          variante={copie || changement.echecCopie !== null ? "sec" : "pri"}
          onClick={sansCopieAPerdre(changement) ? () => setConfirmation(true) : issues.ouvrirTelQuel}
        >
          {libelleOuvrirTelQuel}
        </Bouton>
        {copie && (
          <Bouton variante="pri" onClick={() => suite(issues.continuerSurCopie(copie))}>
            {libelleContinuerSurCopie}
          </Bouton>
        )}
      </>
    );
  } else if (verrouPris) {
    // Opened again, the file shows the locked screen while the other
    // instance holds it.
    textes = [texteVerrouPris];
    boutons = issues && (
      <Bouton variante="pri" onClick={issues.ouvrirTelQuel}>
        {libelleOuvrirTelQuel}
      </Bouton>
    );
  } else if (lectureSeule) {
    textes = [texteLectureSeule];
    boutons = (
      <>
        {issues && <Bouton onClick={() => suite(issues.ouvrirAutre())}>{libelleOuvrirAutre}</Bouton>}
        <Bouton onClick={() => naviguer("/reglages")}>{libelleDeplacer}</Bouton>
      </>
    );
  }
  const present = textes.length > 0;
  if (!present) return null;

  const contenu = (
    <>
      <div className="avis-fichier-textes">
        {textes.map((texte, i) => (
          <p key={i} className="note">
            {texte}
          </p>
        ))}
        {refus && <p className="note">{refus}</p>}
      </div>
      {boutons && <div className="avis-fichier-issues">{boutons}</div>}
    </>
  );
  if (!dansLeDialogue)
    return (
      <div ref={ref} className="avis-fichier" role="alert">
        {contenu}
      </div>
    );
  return (
    <>
      <div ref={ref} className="avis-fichier avis-fichier-place" aria-hidden="true">
        {contenu}
      </div>
      {createPortal(
        <div className="avis-fichier" role="alert">
          {contenu}
        </div>,
        dansLeDialogue,
      )}
    </>
  );
}
