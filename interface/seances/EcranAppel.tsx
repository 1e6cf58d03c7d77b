import { useCallback, useRef, useState } from "react";
import { useNavigate, useParams } from "react-router-dom";
import { dateDuJour, formaterDateJour } from "@velmor/core/formatsDates";
import type { Etudiant, Seance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { useDepots } from "../donnees/ContexteDepots";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { useGardeSortie, useModificationsNonEnregistrees } from "../fondation/ContexteGardeSortie";
import { useAction } from "../fondation/useAction";
import { useChargement } from "../fondation/useChargement";
import { useEtatApplication } from "../fondation/useEtatApplication";
import {
  appelModifie,
  compterPresents,
  etudiantsAppeles,
  lignesAppel,
  statutsInitiaux,
  statutSuivant,
  texteAppelNonValide,
} from "./appel";
import type { EvenementEnAttente } from "./appel";
import { DialogueBonusMalus } from "./DialogueBonusMalus";
import { cheminFicheSeance, cheminSeances } from "./chemins";
import { GrilleAppel } from "./GrilleAppel";
import { VideSansEtudiant } from "./VideSansEtudiant";

// Keyed by the route, so that nothing noted for one session shows on another.
export function EcranAppel() {
  const { coursId = "", seanceId = "" } = useParams();
  return <Appel key={`${coursId}/${seanceId}`} coursId={Number(coursId)} seanceId={seanceId} />;
}

interface Chargement {
  seance: Seance | null;
  etudiants: Etudiant[];
  initiaux: Map<number, StatutPresence>;
}

function Appel({ coursId, seanceId }: { coursId: number; seanceId: string }) {
  const depots = useDepots();
  const resume = useEtatApplication((e) => e.cours.find((r) => r.cours.id === coursId));
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  const { enCours, erreur, executer } = useAction();
  const naviguer = useNavigate();
  const garde = useGardeSortie();
  const { donnees: chargement, erreur: erreurChargement } = useChargement<Chargement>(async () => {
    const [seance, lignes, stockes] = await Promise.all([
      depots.seances.obtenir(seanceId),
      depots.cours.listerInscriptions(coursId),
      depots.presences.parSeance(seanceId),
    ]);
    const etudiants = etudiantsAppeles(lignes);
    return { seance, etudiants, initiaux: statutsInitiaux(etudiants, stockes) };
  }, [depots, coursId, seanceId]);
  // The teacher's clicks, over the marks as loaded.
  const [clics, setClics] = useState<Map<number, StatutPresence> | null>(null);
  const statuts = clics ?? chargement?.initiaux ?? new Map<number, StatutPresence>();
  const [attente, setAttente] = useState<EvenementEnAttente[]>([]);
  const [dialogue, setDialogue] = useState<Etudiant | null>(null);
  // Positions in `attente` already written: a validation that failed halfway
  // keeps every entry pending, and the next one must not write them again.
  const ecrits = useRef(new Set<number>());
  // One callback for every tile, so that a click renders the tile it changed.
  const initiaux = chargement?.initiaux;
  const cycler = useCallback(
    (id: number) =>
      setClics((avant) => {
        const base = avant ?? initiaux ?? new Map<number, StatutPresence>();
        return new Map(base).set(id, statutSuivant[base.get(id) ?? "present"]);
      }),
    [initiaux],
  );

  useModificationsNonEnregistrees(
    chargement && appelModifie(chargement.initiaux, statuts, attente) ? texteAppelNonValide : null,
  );

  if (!chargement && erreurChargement !== null) {
    return (
      <Avis ton="attn" role="alert">
        Échec du chargement de l'appel : {erreurChargement}
      </Avis>
    );
  }
  // A session of another course would get this course's students and events.
  if (!chargement || !resume || !chargement.seance || chargement.seance.coursId !== coursId) return null;
  const { seance, etudiants } = chargement;
  if (etudiants.length === 0) {
    return (
      <VideSansEtudiant
        resume={resume}
        texte="Ajoutez les étudiants à la classe (collage de liste) ou vérifiez les inscrits du cours, puis revenez faire l'appel."
      />
    );
  }

  const toutPresent = () => setClics(new Map(etudiants.map((e) => [e.id, "present"])));

  const valider = () =>
    executer(async () => {
      await depots.presences.enregistrerAppel(seanceId, lignesAppel(etudiants, statuts));
      for (const [position, entree] of attente.entries()) {
        if (ecrits.current.has(position)) continue;
        await depots.evenements.creer({ coursId, seanceId, date: dateDuJour(), ...entree });
        ecrits.current.add(position);
      }
      await rafraichir(depots);
      naviguer(cheminFicheSeance(seanceId));
    });

  const titre = `Appel \u00b7 ${resume.cours.matiere} \u00b7 ${resume.classeLibelle} \u00b7 ${formaterDateJour(seance.date)}`;
  return (
    <div style={{ display: "grid", gap: 16 }}>
      <Bloc
        titre={titre}
        action={
          <Bouton
            variante="fant"
            taille="xs"
            onClick={() => garde.quitter(() => naviguer(cheminSeances(coursId, seanceId)))}
          >
            Fermer
          </Bouton>
        }
      >
        <div style={{ display: "flex", alignItems: "baseline", gap: 10, marginBottom: 12 }}>
          <div className="num" style={{ fontSize: 27 }} aria-live="polite">
            {compterPresents(etudiants, statuts)}
          </div>
          <div className="num" style={{ fontSize: 15, color: "var(--encre3)" }}>
            / {etudiants.length}
          </div>
          <div className="lab">présents</div>
          <div className="fin" style={{ marginLeft: "auto" }}>
            Un clic fait défiler présent → absent → retard → justifié. Clic droit : bonus ou malus.
          </div>
        </div>
        <GrilleAppel
          titre={titre}
          etudiants={etudiants}
          statuts={statuts}
          attente={attente}
          onClic={cycler}
          onClicDroit={setDialogue}
        />
        {erreur !== null && (
          <div style={{ marginTop: 12 }}>
            <Avis ton="attn" role="alert">
              Échec de l'enregistrement de l'appel : {erreur}
            </Avis>
          </div>
        )}
        <div style={{ display: "flex", gap: 8, marginTop: 16 }}>
          <Bouton variante="sec" onClick={toutPresent}>
            Tout présent
          </Bouton>
          <Bouton variante="pri" disabled={enCours} onClick={valider}>
            {enCours ? "Enregistrement…" : "Valider et ouvrir la fiche de séance"}
          </Bouton>
        </div>
      </Bloc>
      {dialogue && (
        <DialogueBonusMalus
          key={dialogue.id}
          etudiant={dialogue}
          onFermer={() => setDialogue(null)}
          onConsigner={(valeur, motif) => {
            setAttente((avant) => [...avant, { etudiantId: dialogue.id, valeur, motif }]);
            setDialogue(null);
          }}
        />
      )}
    </div>
  );
}
