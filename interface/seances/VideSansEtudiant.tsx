import { useNavigate } from "react-router-dom";
import type { ResumeCours } from "@velmor/core/modeles";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Vide } from "../fondation/kit/Vide";
import { cheminClasse, cheminInscrits } from "./chemins";

// A course nobody follows: the way to its class's list and to its enrolments.
export function VideSansEtudiant({ resume, texte }: { resume: ResumeCours; texte: string }) {
  const naviguer = useNavigate();
  return (
    <Bloc>
      <Vide
        titre="Aucun étudiant inscrit à ce cours"
        texte={texte}
        action={
          <div style={{ display: "flex", justifyContent: "center", gap: 8 }}>
            <Bouton variante="pri" onClick={() => naviguer(cheminClasse(resume.cours.classeId))}>
              Ouvrir la classe
            </Bouton>
            <Bouton variante="sec" onClick={() => naviguer(cheminInscrits(resume.cours.id))}>
              Gérer les inscrits
            </Bouton>
          </div>
        }
      />
    </Bloc>
  );
}
