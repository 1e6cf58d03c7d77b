import type { Ref } from "react";
import { Bouton } from "../fondation/kit/Bouton";
import { Touche } from "../fondation/kit/Touche";
import type { ValeursSaisie } from "./listeEtudiants";
import { surEntree } from "./LigneEtudiant";

export interface ProprietesLigneSaisie {
  numero: string;
  // Its row in the table, for a reader that does not get every row.
  rang: number;
  valeurs: ValeursSaisie;
  occupe: boolean;
  refNom: Ref<HTMLInputElement>;
  // The notice of the addition that failed, told with each field.
  idEchec?: string | undefined;
  onChange: (valeurs: ValeursSaisie) => void;
  onAjouter: () => void;
}

const espace = { padding: "5px 8px" } as const;
// Narrow cells around the inputs, so that their placeholders ("Facultatif")
// fit the columns of a narrow window; the typed text lines up with the head.
const cellule = { paddingLeft: 6, paddingRight: 6 } as const;

// The quick entry row, always last in the table.
export function LigneSaisie({
  numero,
  rang,
  valeurs,
  occupe,
  refNom,
  idEchec,
  onChange,
  onAjouter,
}: ProprietesLigneSaisie) {
  const champ = (cle: keyof ValeursSaisie, placeholder: string, label: string, className = "inp") => (
    <input
      ref={cle === "nom" ? refNom : undefined}
      className={className}
      style={espace}
      placeholder={placeholder}
      aria-label={label}
      aria-describedby={idEchec}
      value={valeurs[cle]}
      onChange={(e) => onChange({ ...valeurs, [cle]: e.target.value })}
      onKeyDown={surEntree(onAjouter)}
    />
  );
  return (
    <tr aria-rowindex={rang} style={{ background: "var(--creux)" }}>
      <td className="n fin">{numero}</td>
      <td style={cellule}>{champ("nom", "Nom", "Nom du nouvel étudiant")}</td>
      <td style={cellule}>{champ("prenom", "Prénom", "Prénom du nouvel étudiant")}</td>
      <td style={cellule}>{champ("matricule", "Facultatif", "Matricule du nouvel étudiant", "inp num")}</td>
      <td colSpan={2}>
        <Bouton taille="xs" disabled={occupe} onClick={onAjouter}>
          {occupe ? (
            "Ajout…"
          ) : (
            <>
              Ajouter <Touche>↵</Touche>
            </>
          )}
        </Bouton>
      </td>
    </tr>
  );
}
