import { useNavigate } from "react-router-dom";
import { formaterDateJour } from "@velmor/core/formatsDates";
import type { ResumeCours, Seance } from "@velmor/core/modeles";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";

const aucuneSeance = "Aucune séance prévue. Planifiez-les depuis le velmor de texte.";

export function ProchainCours({
  seance,
  erreur,
  cours,
  premier,
}: {
  // Undefined while it is being asked, or when the asking failed.
  seance: Seance | null | undefined;
  erreur: string | null;
  cours: ResumeCours | undefined;
  premier: ResumeCours;
}) {
  const naviguer = useNavigate();
  if (seance === undefined) {
    return (
      <Bloc titre="Prochain cours">
        {erreur !== null && (
          <Avis ton="attn" role="alert">
            Échec de la lecture des séances prévues : {erreur}
          </Avis>
        )}
      </Bloc>
    );
  }
  if (!seance || !cours) {
    return (
      <Bloc titre="Prochain cours">
        <p className="note" style={{ margin: 0 }}>
          {aucuneSeance}
        </p>
        <Bouton taille="bloc-large" style={{ marginTop: 14 }} onClick={() => naviguer(`/cours/${premier.cours.id}`)}>
          Ouvrir un cours
        </Bouton>
      </Bloc>
    );
  }
  return (
    <Bloc titre="Prochain cours">
      <h3>{cours.cours.matiere}</h3>
      <p className="note" style={{ margin: "4px 0 14px" }}>
        {formaterDateJour(seance.date)}, {seance.heureDebut} — {cours.etablissementNom}, {cours.classeLibelle}
        <br />
        {seance.methode} · {seance.heureDebut}–{seance.heureFin}
      </p>
      <Bouton
        variante="pri"
        taille="bloc-large"
        onClick={() => naviguer(`/cours/${seance.coursId}/appel/${encodeURIComponent(seance.id)}`)}
      >
        Faire l'appel
      </Bouton>
    </Bloc>
  );
}

export function ATraiter({
  brouillons,
  premierAvecBrouillon,
  sansEtudiants,
}: {
  brouillons: number;
  premierAvecBrouillon: ResumeCours | undefined;
  sansEtudiants: readonly ResumeCours[];
}) {
  const naviguer = useNavigate();
  const premierSansEtudiants = sansEtudiants[0];
  return (
    <Bloc titre="À traiter">
      <div style={{ display: "grid", gap: 10, justifyItems: "start" }}>
        <Bouton
          variante="fant"
          style={{ padding: 0 }}
          onClick={() => naviguer(premierAvecBrouillon ? `/cours/${premierAvecBrouillon.cours.id}` : "/")}
        >
          <Compteur n={brouillons} /> {brouillons > 1 ? "séances" : "séance"} en brouillon
        </Bouton>
        <Bouton
          variante="fant"
          style={{ padding: 0 }}
          onClick={() =>
            naviguer(premierSansEtudiants ? `/cours/${premierSansEtudiants.cours.id}/inscrits` : "/classes")
          }
        >
          <Compteur n={sansEtudiants.length} /> cours sans étudiants
        </Bouton>
      </div>
    </Bloc>
  );
}

function Compteur({ n }: { n: number }) {
  return <span className={n > 0 ? "bulle rouge" : "bulle creux"}>{n}</span>;
}

export function FichierDonnees() {
  return (
    <Bloc titre="velmor.db">
      <p className="note" style={{ margin: 0 }}>
        Dossier de données de l'application
      </p>
      <p className="fin" style={{ margin: "6px 0 0" }}>
        Sauvegarder = copier ce fichier. Les copies automatiques horodatées se règlent dans « Réglages et sauvegarde ».
      </p>
    </Bloc>
  );
}
