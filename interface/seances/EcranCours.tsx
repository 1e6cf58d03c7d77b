import { useMemo } from "react";
import type { ReactNode } from "react";
import { Navigate, Route, Routes, useLocation, useNavigate, useParams, useSearchParams } from "react-router-dom";
import { formaterHeures, heuresDecimales } from "@velmor/core/durees";
import { AvisLecture } from "../fondation/AvisLecture";
import { Avis } from "../fondation/kit/Avis";
import { Frise } from "../fondation/kit/Frise";
import { useDonneesCours } from "../fondation/useDonneesCours";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { OngletNotes } from "../notes/OngletNotes";
import { OngletReglages } from "../notes/OngletReglages";
import { OngletStatistiques } from "../notes/OngletStatistiques";
import { BarreOnglets } from "./BarreOnglets";
import type { EntreeOnglet } from "./BarreOnglets";
import { cheminSeances } from "./chemins";
import { OngletEtudiants } from "./OngletEtudiants";
import { OngletSeances } from "./OngletSeances";
import { segmentsFrise } from "./segmentsFrise";

// Keyed by the course: another course is another workspace.
export function EcranCours() {
  const { id = "" } = useParams();
  return <Cours key={id} coursId={Number(id)} />;
}

function legende(nombre: number, heuresFaites: number, volume: number): string {
  return `${nombre} séance${nombre > 1 ? "s" : ""} \u00b7 ${formaterHeures(heuresFaites)} sur ${heuresDecimales(volume)} h`;
}

function Cours({ coursId }: { coursId: number }) {
  const resume = useEtatApplication((e) => e.cours.find((r) => r.cours.id === coursId));
  const stats = useEtatApplication((e) => e.statistiques.get(coursId));
  const { donnees, resultats, recharger, noter, erreur } = useDonneesCours(coursId);
  const [parametres] = useSearchParams();
  const sel = parametres.get("sel");
  const { pathname } = useLocation();
  const naviguer = useNavigate();
  const volume = resume?.cours.volumeHorairePrevu ?? 0;
  const segments = useMemo(() => (donnees ? segmentsFrise(donnees.seances, volume) : []), [donnees, volume]);

  if (!donnees && erreur !== null) {
    return (
      <Avis ton="attn" role="alert">
        Échec du chargement du cours : {erreur}
      </Avis>
    );
  }
  if (!resume || !donnees) return null;
  const heuresFaites = stats?.heuresFaites ?? 0;
  const brouillons = stats?.brouillons ?? 0;
  const onglets: EntreeOnglet[] = [
    { id: "seances", lib: "Velmor de texte", ...(brouillons > 0 ? { bulle: brouillons } : {}) },
    { id: "etudiants", lib: "Étudiants" },
    { id: "notes", lib: "Notes et CC" },
    { id: "stats", lib: "Statistiques" },
    { id: "reglages", lib: "Réglages du cours" },
  ];
  const onglet = (id: string, contenu: ReactNode) => (
    <BarreOnglets onglets={onglets} actif={id} coursId={coursId}>
      {contenu}
    </BarreOnglets>
  );
  const choisir = (seanceId: string) => {
    naviguer(`${pathname}?sel=${encodeURIComponent(seanceId)}`, { replace: true });
    naviguer(cheminSeances(coursId, seanceId));
  };
  const { cours } = resume;

  return (
    <>
      {/* A reload that failed: the course as last read, said to be so. */}
      <AvisLecture erreur={erreur} style={{ marginBottom: 12 }} />
      <div className="entete-cours">
        <span className="lab">{`${resume.etablissementNom} \u00b7 ${resume.classeLibelle} \u00b7 ${cours.semestre}`}</span>
        <h1>{cours.matiere}</h1>
        <Frise
          segments={segments}
          sel={sel}
          onSel={choisir}
          legende={legende(donnees.seances.length, heuresFaites, cours.volumeHorairePrevu)}
        />
      </div>
      <Routes>
        <Route index element={<Navigate to={cheminSeances(coursId, sel)} replace />} />
        <Route
          path="seances"
          element={onglet(
            "seances",
            <OngletSeances
              coursId={coursId}
              seances={donnees.seances}
              chapitres={donnees.chapitres}
              volumePrevu={cours.volumeHorairePrevu}
              heuresFaites={heuresFaites}
              donnees={donnees}
              resultats={resultats}
            />,
          )}
        />
        <Route
          path="etudiants"
          element={onglet("etudiants", <OngletEtudiants donnees={donnees} resultats={resultats} />)}
        />
        <Route
          path="notes"
          element={onglet(
            "notes",
            <OngletNotes donnees={donnees} resultats={resultats} recharger={recharger} noter={noter} />,
          )}
        />
        <Route path="stats" element={onglet("stats", <OngletStatistiques donnees={donnees} resultats={resultats} />)} />
        <Route
          path="reglages"
          element={onglet("reglages", <OngletReglages donnees={donnees} resultats={resultats} recharger={recharger} />)}
        />
        <Route path="*" element={null} />
      </Routes>
    </>
  );
}
