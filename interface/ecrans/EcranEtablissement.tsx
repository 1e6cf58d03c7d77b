import { useEffect, useState } from "react";
import { useNavigate, useParams } from "react-router-dom";
import { useDepots } from "../donnees/ContexteDepots";
import type { Etablissement } from "@velmor/core/modeles";
import { FormulaireEtablissement } from "./FormulaireEtablissement";

const pile = { display: "grid", gap: 16 } as const;

// Undefined while the record is read (and for good when the read fails).
type Lecture = Etablissement | null | undefined;

export function EcranEtablissement() {
  const { id } = useParams();
  const depots = useDepots();
  const naviguer = useNavigate();
  const [lu, setLu] = useState<{ id: string; etablissement: Lecture }>({ id: "", etablissement: undefined });

  useEffect(() => {
    if (id === undefined) return;
    let actif = true;
    depots.etablissements.obtenir(Number(id)).then(
      (etablissement) => {
        if (actif) setLu({ id, etablissement });
      },
      () => undefined,
    );
    return () => {
      actif = false;
    };
  }, [depots, id]);

  const versClasses = () => naviguer("/classes");
  const etablissement: Lecture = id === undefined ? null : lu.id === id ? lu.etablissement : undefined;
  if (etablissement === undefined) return null;

  return (
    <div style={pile}>
      <h1>{etablissement ? etablissement.nom : "Nouvel établissement"}</h1>
      <FormulaireEtablissement
        key={etablissement?.id ?? "nouveau"}
        init={etablissement}
        onEnregistre={versClasses}
        onAnnuler={versClasses}
      />
    </div>
  );
}
