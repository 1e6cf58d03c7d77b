import { useState } from "react";
import type { ReactNode } from "react";
import { useNavigate, useParams } from "react-router-dom";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { formaterCreditees, formaterNombre, formaterSigne } from "@velmor/core/formats";
import type { Etudiant } from "@velmor/core/modeles";
import { enregistrerSous } from "../documents/enregistrerSous";
import { nomFichier } from "../documents/nomFichier";
import { rendrePdf } from "../documents/rendrePdf";
import { optionsExportDefaut } from "../documents/piecesDocument";
import { pourcentage } from "@velmor/core/pourcentage";
import { useDepots } from "../donnees/ContexteDepots";
import { AvisLecture } from "../fondation/AvisLecture";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { useAction } from "../fondation/useAction";
import { useDonneesCours } from "../fondation/useDonneesCours";
import { ListeEvenements } from "./ListeEvenements";
import { PresenceSeances } from "./PresenceSeances";

export function EcranFicheEtudiant() {
  const params = useParams();
  const coursId = Number(params["coursId"]);
  const etudiantId = Number(params["etudiantId"]);
  const { donnees, resultats, erreur } = useDonneesCours(coursId);
  const etudiant = donnees?.etudiants.find((e) => e.id === etudiantId);
  const resultat = resultats.get(etudiantId);
  // Until the new course has loaded, the hook still holds the previous one.
  const aJour = donnees?.resume.cours.id === coursId;
  if (!aJour && erreur !== null) {
    return (
      <Avis ton="attn" role="alert">
        Échec du chargement du cours : {erreur}
      </Avis>
    );
  }
  if (!donnees || !aJour || !etudiant || !resultat) return null;
  // Keyed: another student or course starts without the last export's notices.
  return (
    <>
      <AvisLecture erreur={erreur} style={{ marginBottom: 12 }} />
      <FicheEtudiant
        key={`${coursId}-${etudiantId}`}
        donnees={donnees}
        resultats={resultats}
        etudiant={etudiant}
        resultat={resultat}
      />
    </>
  );
}

interface ProprietesFiche {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  etudiant: Etudiant;
  resultat: ResultatCC;
}

const pluriel = (n: number) => (n > 1 ? "s" : "");

function Chiffre({
  titre,
  valeur,
  ligne,
  couleur,
}: {
  titre: string;
  valeur: string;
  ligne: ReactNode;
  couleur?: string;
}) {
  return (
    <Bloc titre={titre}>
      <div className="stat">
        <div className="v" style={couleur ? { color: couleur } : undefined}>
          {valeur}
        </div>
      </div>
      <p className="fin" style={{ margin: 0 }}>
        {ligne}
      </p>
    </Bloc>
  );
}

function FicheEtudiant({ donnees, resultats, etudiant, resultat: r }: ProprietesFiche) {
  const depots = useDepots();
  const naviguer = useNavigate();
  const exportation = useAction();
  const [chemin, setChemin] = useState<string | null>(null);
  const { resume, params } = donnees;
  const coursId = resume.cours.id;
  const evenements = donnees.evenements.filter((e) => e.etudiantId === etudiant.id);

  const exporter = () =>
    void exportation.executer(async () => {
      setChemin(null);
      const etablissement = await depots.etablissements.obtenir(resume.etablissementId);
      const octets = await rendrePdf({
        genre: "justificatifs",
        donnees,
        resultats,
        etablissement,
        options: optionsExportDefaut,
        ids: [etudiant.id],
      });
      const nom = nomFichier("justificatif", etudiant.nom, etudiant.prenom, resume.cours.matiere);
      const enregistre = await enregistrerSous(octets, nom, "pdf");
      if (enregistre !== null) setChemin(enregistre);
    });

  const ligneEntete =
    `N° ${etudiant.numero} · ${resume.classeLibelle} · ${resume.etablissementNom} · ${resume.cours.matiere}` +
    (etudiant.matricule.trim() !== "" ? ` · matricule ${etudiant.matricule}` : "");
  const couleurBonus = r.bonusNet > 0 ? "var(--vert)" : r.bonusNet < 0 ? "var(--rouge)" : undefined;

  return (
    <div style={{ display: "grid", gap: 16 }}>
      <div>
        <Bouton
          variante="sec"
          taille="xs"
          style={{ marginBottom: 12 }}
          onClick={() => naviguer(`/cours/${coursId}/etudiants`)}
        >
          ← Revenir aux étudiants
        </Bouton>
        <h1>
          {etudiant.prenom} {etudiant.nom}
        </h1>
        <p className="note" style={{ marginTop: 4 }}>
          {ligneEntete}
        </p>
      </div>
      <div className="trio">
        <Chiffre
          titre="Assiduité"
          valeur={r.taux === null ? "—" : `${pourcentage(r.taux)} %`}
          ligne={
            r.taux === null
              ? "aucune séance comptabilisée"
              : `${formaterCreditees(r.creditees)} séances créditées sur ${r.comptabilisees}`
          }
        />
        <Chiffre
          titre="Points de présence"
          valeur={r.taux === null ? "—" : `+${formaterNombre(r.pointsPresence)}`}
          ligne={`sur ${formaterNombre(params.presenceMax, 1)} points possibles`}
        />
        <Chiffre
          titre="Bonus net"
          valeur={r.bonusNet === 0 ? "0,00" : formaterSigne(r.bonusNet)}
          couleur={couleurBonus}
          ligne={`${r.nbEvenements} événement${pluriel(r.nbEvenements)} consigné${pluriel(r.nbEvenements)}`}
        />
        <Chiffre
          titre="CC final"
          valeur={formaterNombre(r.ccFinal)}
          ligne={`moyenne ${r.moyenne === null ? "—" : formaterNombre(r.moyenne)} + présence + bonus`}
        />
      </div>
      <div className="duo">
        <PresenceSeances donnees={donnees} etudiantId={etudiant.id} />
        <div style={{ display: "grid", gap: 16 }}>
          <Bloc titre="Historique des bonus et malus">
            {evenements.length === 0 ? (
              <p className="note" style={{ margin: 0 }}>
                Aucun événement consigné.
              </p>
            ) : (
              <ListeEvenements evenements={evenements} />
            )}
          </Bloc>
          <Bloc titre="Justificatif de note">
            <p className="note" style={{ marginTop: 0 }}>
              Feuille d'une page à remettre en cas de contestation : détail du calcul, relevé de présence, motifs des
              malus.
            </p>
            <Bouton variante="sec" taille="bloc-large" disabled={exportation.enCours} onClick={exporter}>
              {exportation.enCours ? "Génération…" : "Exporter le justificatif"}
            </Bouton>
            {exportation.erreur !== null && (
              <Avis ton="attn" style={{ marginTop: 10 }}>
                Échec de l'export : {exportation.erreur}
              </Avis>
            )}
            {chemin !== null && (
              <Avis ton="ok" style={{ marginTop: 10 }}>
                Justificatif enregistré :{" "}
                <span className="num" style={{ fontSize: 12 }}>
                  {chemin}
                </span>
              </Avis>
            )}
          </Bloc>
        </div>
      </div>
    </div>
  );
}
