import type { ReactNode } from "react";
import { useNavigate } from "react-router-dom";
import { formaterDateLongue } from "@velmor/core/formatsDates";
import type { Chapitre, Seance } from "@velmor/core/modeles";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { cheminFicheSeance } from "./chemins";

const gris = (texte: string) => <span style={{ color: "var(--encre3)" }}>{texte}</span>;

function Element({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <span className="lab">{label}</span>
      <div style={{ fontSize: 14 }}>{children}</div>
    </div>
  );
}

// The selected session of the class log, with the way into its sheet.
export function PanneauSeance({
  seance,
  numero,
  chapitres,
}: {
  seance: Seance;
  numero: number;
  chapitres: readonly Chapitre[];
}) {
  const naviguer = useNavigate();
  const chapitre = chapitres.find((c) => c.id === seance.chapitreId);
  return (
    <Bloc
      titre={`Séance ${numero} \u00b7 ${formaterDateLongue(seance.date)}`}
      action={
        <Bouton variante="sec" taille="xs" onClick={() => naviguer(cheminFicheSeance(seance.id))}>
          Modifier
        </Bouton>
      }
    >
      <div style={{ display: "grid", gap: 12 }}>
        <Element label="Horaire">
          <span className="num">{`${seance.heureDebut} \u2013 ${seance.heureFin}`}</span>
        </Element>
        <Element label="Chapitre">{chapitre ? chapitre.titre : gris("Aucun")}</Element>
        <Element label="Contenu traité">{seance.contenu || gris("Rien de saisi")}</Element>
        <Element label="Travail donné">{seance.travailDonne || gris("Aucun")}</Element>
      </div>
    </Bloc>
  );
}
