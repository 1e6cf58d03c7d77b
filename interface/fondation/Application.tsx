import { useEffect, useRef, useState } from "react";
import type { ReactNode } from "react";
import { useNavigate } from "react-router-dom";
import { useDepots } from "../donnees/ContexteDepots";
import { AvisFichierDonnees } from "./AvisFichierDonnees";
import { avisPresent, useEtatFichierDonnees } from "./etatFichierDonnees";
import { AvisLecture } from "./AvisLecture";
import { useGardeSortie } from "./ContexteGardeSortie";
import { useMaintenance } from "./ContexteMaintenance";
import { Avis } from "./kit/Avis";
import { Bouton } from "./kit/Bouton";
import { Touche } from "./kit/Touche";
import { PaletteCommandes } from "./PaletteCommandes";
import { pageRelanceeSansReponse, texteRelanceSansReponse } from "./relanceSansReponse";
import { Rail } from "./Rail";
import { messageErreur } from "./useAction";
import { useEtatApplication } from "./useEtatApplication";
import { useFocusAChaqueEcran } from "./useFocusAChaqueEcran";
import { useBandeAvis } from "./useBandeAvis";
import { useHautAChaqueEcran } from "./useHautAChaqueEcran";

// The part of the path after its last "/" or "\".
export function nomFichier(chemin: string): string {
  return chemin.slice(Math.max(chemin.lastIndexOf("/"), chemin.lastIndexOf("\\")) + 1);
}

// The frame around the screens: `children` is what the routes show in it,
// given from above so that the frame names no screen.
export function Application({ children }: { children: ReactNode }) {
  const depots = useDepots();
  const { chemin } = useMaintenance();
  const charge = useEtatApplication((e) => e.charge);
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  const erreurLecture = useEtatApplication((e) => e.erreurLecture);
  const naviguer = useNavigate();
  const garde = useGardeSortie();
  const [paletteOuverte, setPaletteOuverte] = useState(false);
  const demande = useRef(false);
  const [echec, setEchec] = useState<string | null>(null);
  const [relancee, setRelancee] = useState(pageRelanceeSansReponse);
  const avecAvis = useEtatFichierDonnees(avisPresent);
  const defile = useRef<HTMLDivElement>(null);
  useBandeAvis(defile, charge, avecAvis);
  useHautAChaqueEcran();
  useFocusAChaqueEcran();

  // The refresh fills the store, not this frame, so it is no load of the
  // frame's own (useChargement): asked once, its failure kept here.
  useEffect(() => {
    if (demande.current) return;
    demande.current = true;
    // Without its lists the frame cannot show: the failure is all there is.
    rafraichir(depots).catch((raison: unknown) => setEchec(messageErreur(raison)));
  }, [depots, rafraichir]);

  useEffect(() => {
    const surTouche = (e: KeyboardEvent) => {
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "k") {
        e.preventDefault();
        setPaletteOuverte((ouverte) => !ouverte);
      }
    };
    window.addEventListener("keydown", surTouche);
    return () => window.removeEventListener("keydown", surTouche);
  }, []);

  if (!charge) {
    return echec === null ? null : (
      <div style={{ padding: 24 }}>
        <Avis ton="attn" role="alert">
          Échec du chargement des données : {echec}
        </Avis>
      </div>
    );
  }

  return (
    <div className={avecAvis ? "app avec-avis" : "app"}>
      <header className="barre">
        <button type="button" className="logo" onClick={() => garde.quitter(() => naviguer("/"))}>
          Velmor
        </button>
        <Bouton taille="xs" style={{ gap: 10 }} onClick={() => setPaletteOuverte(true)}>
          Aller à… <Touche>Ctrl K</Touche>
        </Bouton>
        <div className="fin num" title={chemin} style={{ marginLeft: "auto" }}>
          {nomFichier(chemin)}
        </div>
      </header>
      <AvisFichierDonnees />
      {/* With the notice shown, the screens scroll here, under it. */}
      <div ref={defile} className="defile">
        {relancee && (
          <div style={{ padding: "12px 24px 0" }}>
            <Avis
              ton="attn"
              role="status"
              action={
                <Bouton taille="xs" onClick={() => setRelancee(false)}>
                  Fermer
                </Bouton>
              }
            >
              {texteRelanceSansReponse}
            </Avis>
          </div>
        )}
        {paletteOuverte && <PaletteCommandes onFermer={() => setPaletteOuverte(false)} />}
        <div className="cadre">
          <Rail />
          <main>
            {/* The rail and the screens keep the lists of the last refresh. */}
            <AvisLecture erreur={erreurLecture} style={{ marginBottom: 16 }} />
            {children}
          </main>
        </div>
      </div>
    </div>
  );
}
