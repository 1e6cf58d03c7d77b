import { useMemo, useRef, useState } from "react";
import { useNavigate } from "react-router-dom";
import type { ResultatCC } from "@velmor/core/calculCC";
import { calculerResultats } from "@velmor/core/calculerResultats";
import type { DonneesCours } from "@velmor/core/donneesCours";
import type { ParametresCours } from "@velmor/core/parametres";
import { useDepots } from "../donnees/ContexteDepots";
import { useAction } from "../fondation/useAction";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { PanneauActionsCours } from "./PanneauActionsCours";
import { PanneauApercu } from "./PanneauApercu";
import { PanneauPlan } from "./PanneauPlan";
import { PanneauRegle } from "./PanneauRegle";

export interface ProprietesOngletReglages {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  recharger: () => Promise<void>;
}

export function OngletReglages({ donnees, resultats, recharger }: ProprietesOngletReglages) {
  const depots = useDepots();
  const rafraichir = useEtatApplication((etat) => etat.rafraichir);
  const naviguer = useNavigate();
  const regle = useAction();
  // Taken when the tab opens; reloads leave them alone.
  const [ouverture] = useState<ParametresCours>(() => ({ ...donnees.params }));
  const [chapitresOuverture] = useState(donnees.chapitres);
  const coursId = donnees.resume.cours.id;

  const apercu = useMemo(() => calculerResultats({ ...donnees, params: ouverture }), [donnees, ouverture]);

  // Changes made while a write runs wait here, and the controls show them:
  // quick arrow presses on a slider each move it one step from where it
  // stands, and the last position is the one written.
  const [enAttente, setEnAttente] = useState<Partial<ParametresCours>>({});
  const attente = useRef<Partial<ParametresCours>>({});
  const ecriture = useRef(false);

  const changer = <K extends keyof ParametresCours>(cle: K, valeur: ParametresCours[K]) => {
    attente.current = { ...attente.current, [cle]: valeur };
    setEnAttente((avant) => ({ ...avant, [cle]: valeur }));
    if (ecriture.current) return;
    ecriture.current = true;
    let parametres: ParametresCours = donnees.params;
    void regle
      .executer(async () => {
        while (Object.keys(attente.current).length > 0) {
          parametres = { ...parametres, ...attente.current };
          attente.current = {};
          await depots.cours.mettreAJourParametres(coursId, parametres);
          await recharger();
        }
      })
      .finally(() => {
        // After a failure, or when another course action held the runner,
        // the controls come back to the stored values.
        ecriture.current = false;
        attente.current = {};
        setEnAttente({});
      });
  };

  const dupliquer = () =>
    void regle.executer(async () => {
      const nouveau = await depots.cours.dupliquer(coursId);
      await rafraichir(depots);
      naviguer(`/cours/${nouveau}`);
    });

  const archiver = () =>
    void regle.executer(async () => {
      await depots.cours.archiver(coursId);
      await rafraichir(depots);
      naviguer("/");
    });

  const supprimer = () =>
    void regle.executer(async () => {
      await depots.cours.supprimer(coursId);
      await rafraichir(depots);
      naviguer("/");
    });

  return (
    <div className="duo">
      <div style={{ display: "grid", gap: 16 }}>
        <PanneauRegle params={{ ...donnees.params, ...enAttente }} changer={changer} erreur={regle.erreur} />
        <PanneauPlan
          coursId={coursId}
          chapitres={chapitresOuverture}
          volume={donnees.resume.cours.volumeHorairePrevu}
          recharger={recharger}
        />
      </div>
      <div style={{ display: "grid", gap: 16, position: "sticky", top: 16 }}>
        <PanneauApercu etudiants={donnees.etudiants} resultats={resultats} apercu={apercu} />
        <PanneauActionsCours dupliquer={dupliquer} archiver={archiver} supprimer={supprimer} />
      </div>
    </div>
  );
}
