import { useLayoutEffect, useRef, useState } from "react";
import { useNavigate } from "react-router-dom";
import { useEtatFichierDonnees } from "./etatFichierDonnees";
import { Bouton } from "./kit/Bouton";
import {
  etapeCopie,
  libelleContinuerSurCopie,
  libelleDeplacer,
  libelleFermer,
  libelleOuvrirAutre,
  libelleOuvrirTelQuel,
  phrasesChangement,
  texteEchecCopieFermeture,
  texteLectureSeule,
} from "./textesFichierDonnees";
import { messageErreur } from "./useAction";

// What the frame must say about the data file itself, above every screen and
// in view however far the screen is scrolled: the screen stays as it was,
// the edit that was refused with it.
export function AvisFichierDonnees() {
  const { changement, lectureSeule, echecCopieFermeture, issues } = useEtatFichierDonnees();
  const naviguer = useNavigate();
  const [refus, setRefus] = useState<string | null>(null);
  // Growing above the screen, the notice would push the field being typed
  // in, and the failure told beside it, out of the window: the page scrolls
  // by as much, so that what the teacher was looking at stays in place.
  const boite = useRef<HTMLDivElement>(null);
  const hauteur = useRef(0);
  useLayoutEffect(() => {
    const h = boite.current?.offsetHeight ?? 0;
    const ecart = h - hauteur.current;
    hauteur.current = h;
    const actif = document.activeElement;
    if (ecart > 0 && actif !== null && actif !== document.body && !boite.current?.contains(actif))
      window.scrollBy(0, ecart);
  });

  const ouvrirAutre = () => {
    if (!issues) return;
    setRefus(null);
    issues.ouvrirAutre().then(setRefus, (echec: unknown) => setRefus(messageErreur(echec)));
  };

  if (echecCopieFermeture) {
    return (
      <div ref={boite} className="avis-fichier" role="alert">
        <p className="note">
          {texteEchecCopieFermeture} {echecCopieFermeture.message}
        </p>
        <div className="avis-fichier-issues">
          <Bouton variante="pri" onClick={echecCopieFermeture.fermer}>
            {libelleFermer}
          </Bouton>
        </div>
      </div>
    );
  }

  if (changement) {
    const copie = changement.copie;
    return (
      <div ref={boite} className="avis-fichier" role="alert">
        <p className="note">{phrasesChangement[changement.cause]}</p>
        <p className="note">{etapeCopie(changement)}</p>
        {refus && <p className="note">{refus}</p>}
        {issues && (
          <div className="avis-fichier-issues">
            <Bouton variante={copie ? "sec" : "pri"} onClick={issues.ouvrirTelQuel}>
              {libelleOuvrirTelQuel}
            </Bouton>
            {copie && (
              <Bouton
                variante="pri"
                onClick={() => {
                  setRefus(null);
                  issues.continuerSurCopie(copie).catch((echec: unknown) => setRefus(messageErreur(echec)));
                }}
              >
                {libelleContinuerSurCopie}
              </Bouton>
            )}
          </div>
        )}
      </div>
    );
  }

  if (lectureSeule) {
    return (
      <div ref={boite} className="avis-fichier" role="alert">
        <p className="note">{texteLectureSeule}</p>
        {refus && <p className="note">{refus}</p>}
        <div className="avis-fichier-issues">
          {issues && <Bouton onClick={ouvrirAutre}>{libelleOuvrirAutre}</Bouton>}
          <Bouton onClick={() => naviguer("/reglages")}>{libelleDeplacer}</Bouton>
        </div>
      </div>
    );
  }

  return null;
}
