import { useEffect, useState } from "react";
import { useNavigate, useParams } from "react-router-dom";
import type { Chapitre, Seance, StatutSeance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { useDepots } from "../donnees/ContexteDepots";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { useGardeSortie, useModificationsNonEnregistrees } from "../fondation/ContexteGardeSortie";
import { useAction } from "../fondation/useAction";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { ChampsSeance } from "./ChampsSeance";
import { cheminSeances } from "./chemins";
import {
  formulaireCreation,
  formulaireDepuisSeance,
  formulaireModifie,
  seanceDepuisFormulaire,
  texteSeanceNonEnregistree,
} from "./formulaireSeance";
import type { FormulaireSeance } from "./formulaireSeance";
import { PanneauEtatSeance, PanneauPresenceSeance } from "./PanneauxFicheSeance";

// Keyed by the route, so that one session's form never shows another's values.
export function EcranFicheSeance({ creation = false }: { creation?: boolean }) {
  const { coursId = "", seanceId = "" } = useParams();
  const cle = creation ? `nouvelle/${coursId}` : `seance/${seanceId}`;
  return <FicheSeance key={cle} creation={creation} coursRoute={Number(coursId)} seanceId={seanceId} />;
}

interface ProprietesFiche {
  creation: boolean;
  coursRoute: number;
  seanceId: string;
}

function FicheSeance({ creation, coursRoute, seanceId }: ProprietesFiche) {
  const depots = useDepots();
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  const { enCours, erreur, executer } = useAction();
  const naviguer = useNavigate();
  const [seance, setSeance] = useState<Seance | null>(null);
  const garde = useGardeSortie();
  // The form as it started: what leaving compares against.
  const [depart, setDepart] = useState<FormulaireSeance | null>(() => (creation ? formulaireCreation() : null));
  const [valeurs, setValeurs] = useState<FormulaireSeance | null>(depart);
  const [chapitres, setChapitres] = useState<Chapitre[]>([]);
  const [numero, setNumero] = useState<number | null>(null);
  const [marques, setMarques] = useState<Map<number, StatutPresence> | null>(null);
  const coursId = creation ? coursRoute : (seance?.coursId ?? 0);
  const resume = useEtatApplication((e) => e.cours.find((r) => r.cours.id === coursId));

  useEffect(() => {
    let actuel = true;
    const charger = async () => {
      if (creation) {
        const liste = await depots.chapitres.listerParCours(coursRoute);
        if (actuel) setChapitres(liste);
        return;
      }
      const lue = await depots.seances.obtenir(seanceId);
      if (!actuel || !lue) return;
      setSeance(lue);
      const lues = formulaireDepuisSeance(lue);
      setDepart(lues);
      setValeurs(lues);
      const [liste, duCours, stockees] = await Promise.all([
        depots.chapitres.listerParCours(lue.coursId),
        depots.seances.listerParCours(lue.coursId),
        depots.presences.parSeance(lue.id),
      ]);
      if (!actuel) return;
      setChapitres(liste);
      setNumero(duCours.findIndex((s) => s.id === lue.id) + 1);
      setMarques(stockees.size > 0 ? stockees : null);
    };
    // A failed load leaves the screen as it stands: empty when editing.
    charger().catch(() => undefined);
    return () => {
      actuel = false;
    };
  }, [depots, creation, coursRoute, seanceId]);

  const modifie = valeurs !== null && depart !== null && formulaireModifie(valeurs, depart);
  useModificationsNonEnregistrees(modifie ? texteSeanceNonEnregistree : null);

  if (!valeurs || (!creation && !seance)) return null;

  const titre = creation ? "Nouvelle séance" : `Séance ${numero ?? ""}`;
  const enregistrer = (statut: StatutSeance) =>
    executer(async () => {
      const v = seanceDepuisFormulaire(coursId, valeurs);
      let id: string;
      if (seance) {
        await depots.seances.mettreAJour(seance.id, v, statut);
        id = seance.id;
      } else {
        id = await depots.seances.creer(v, statut);
      }
      await rafraichir(depots);
      naviguer(cheminSeances(coursId, id));
    });

  return (
    <div style={{ display: "grid", gap: 16 }}>
      <div>
        <Bouton
          variante="sec"
          taille="xs"
          style={{ marginBottom: 12 }}
          onClick={() => garde.quitter(() => naviguer(cheminSeances(coursId, seance?.id)))}
        >
          ← Revenir au velmor de texte
        </Bouton>
        <span className="lab" style={{ display: "block" }}>
          {`${resume?.etablissementNom ?? ""} \u00b7 ${resume?.classeLibelle ?? ""} \u00b7 ${resume?.cours.matiere ?? ""}`}
        </span>
        <h1>{titre}</h1>
      </div>
      <div className="duo">
        <Bloc titre={titre}>
          <ChampsSeance
            valeurs={valeurs}
            chapitres={chapitres}
            onChanger={(changement) => setValeurs((avant) => (avant ? { ...avant, ...changement } : avant))}
          />
        </Bloc>
        <div style={{ position: "sticky", top: 16, display: "grid", gap: 16, alignContent: "start" }}>
          <PanneauEtatSeance
            seance={seance}
            valeurs={valeurs}
            enCours={enCours}
            erreur={erreur}
            onComplete={() => enregistrer("complete")}
            onGarder={() => enregistrer(seance ? seance.statut : "prevue")}
          />
          <PanneauPresenceSeance
            coursId={coursId}
            seance={seance}
            marques={marques}
            modifie={modifie}
          />
        </div>
      </div>
    </div>
  );
}
