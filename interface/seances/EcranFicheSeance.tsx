import { useMemo, useState } from "react";
import { useNavigate, useParams } from "react-router-dom";
import type { Chapitre, Seance, StatutSeance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { useDepots } from "../donnees/ContexteDepots";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { useGardeSortie, useModificationsNonEnregistrees } from "../fondation/ContexteGardeSortie";
import { useAction } from "../fondation/useAction";
import { useChargement } from "../fondation/useChargement";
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

interface ChargementFiche {
  seance: Seance | null;
  chapitres: Chapitre[];
  // Its place among the course's sessions, planned ones included.
  numero: number | null;
  marques: Map<number, StatutPresence> | null;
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
  const garde = useGardeSortie();
  const chargement = useChargement<ChargementFiche>(
    async (publier) => {
      const rien = { seance: null, chapitres: [], numero: null, marques: null };
      if (creation) return { ...rien, chapitres: await depots.chapitres.listerParCours(coursRoute) };
      const lue = await depots.seances.obtenir(seanceId);
      if (!lue) return rien;
      // The form shows as soon as the session is read.
      publier(() => ({ ...rien, seance: lue }));
      const [chapitres, duCours, stockees] = await Promise.all([
        depots.chapitres.listerParCours(lue.coursId),
        depots.seances.listerParCours(lue.coursId),
        depots.presences.parSeance(lue.id),
      ]);
      const numero = duCours.findIndex((s) => s.id === lue.id) + 1;
      return { seance: lue, chapitres, numero, marques: stockees.size > 0 ? stockees : null };
    },
    [depots, creation, coursRoute, seanceId],
  );
  const seance = chargement.donnees?.seance ?? null;
  const chapitres = chargement.donnees?.chapitres ?? [];
  const numero = chargement.donnees?.numero ?? null;
  const marques = chargement.donnees?.marques ?? null;
  // The form as it started: what leaving compares against.
  const [creee] = useState(() => (creation ? formulaireCreation() : null));
  const depart = useMemo(() => creee ?? (seance ? formulaireDepuisSeance(seance) : null), [creee, seance]);
  const [saisies, setSaisies] = useState<FormulaireSeance | null>(null);
  const valeurs = saisies ?? depart;
  const coursId = creation ? coursRoute : (seance?.coursId ?? 0);
  const resume = useEtatApplication((e) => e.cours.find((r) => r.cours.id === coursId));

  const modifie = valeurs !== null && depart !== null && formulaireModifie(valeurs, depart);
  useModificationsNonEnregistrees(modifie ? texteSeanceNonEnregistree : null);

  const echecChargement = chargement.erreur !== null && (
    <Avis ton="attn" role="alert">
      Échec du chargement de la séance : {chargement.erreur}
    </Avis>
  );
  if (!valeurs || (!creation && !seance)) return echecChargement || null;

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
        <div className="lab">
          {`${resume?.etablissementNom ?? ""} \u00b7 ${resume?.classeLibelle ?? ""} \u00b7 ${resume?.cours.matiere ?? ""}`}
        </div>
        {/* Its number comes with the course's sessions, after the form. */}
        <h1 aria-busy={!creation && numero === null ? true : undefined}>{titre}</h1>
      </div>
      {echecChargement}
      <div className="duo">
        <Bloc titre={titre}>
          <ChampsSeance
            valeurs={valeurs}
            chapitres={chapitres}
            onChanger={(changement) => setSaisies((avant) => ({ ...(avant ?? valeurs), ...changement }))}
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
          <PanneauPresenceSeance coursId={coursId} seance={seance} marques={marques} modifie={modifie} />
        </div>
      </div>
    </div>
  );
}
