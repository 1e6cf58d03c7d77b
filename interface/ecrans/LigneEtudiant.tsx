import { useEffect, useRef } from "react";
import type { KeyboardEvent } from "react";
import type { Etudiant } from "@velmor/core/modeles";
import { Badge } from "../fondation/kit/Badge";
import { Bouton } from "../fondation/kit/Bouton";
import { IconeAction } from "./IconeAction";
import type { ValeursSaisie } from "./listeEtudiants";

export interface ProprietesLigneEtudiant {
  etudiant: Etudiant;
  // The values of the row's inputs while it is being edited, else null.
  edition: ValeursSaisie | null;
  arme: boolean;
  onModifier: () => void;
  onEdition: (valeurs: ValeursSaisie) => void;
  onEnregistrer: () => void;
  onStatut: () => void;
  onSupprimer: () => void;
  onDesarmer: () => void;
}

export const surEntree = (faire: () => void) => (e: KeyboardEvent) => {
  if (e.key === "Enter" && !e.nativeEvent.isComposing) faire();
};

const espaceSaisie = { padding: "4px 8px" } as const;

export function LigneEtudiant(p: ProprietesLigneEtudiant) {
  const { etudiant: e, edition } = p;
  // « Modifier » turns into « OK » under the focus: the focus goes on to the
  // name, where the edit starts.
  const nom = useRef<HTMLInputElement>(null);
  const enEdition = edition !== null;
  useEffect(() => {
    if (enEdition) nom.current?.focus();
  }, [enEdition]);
  const actif = e.statut === "actif";
  const statut = actif ? "Abandon" : "Réactiver";
  const champ = (cle: keyof ValeursSaisie, label: string, className = "inp") =>
    edition && (
      <input
        ref={cle === "nom" ? nom : undefined}
        className={className}
        style={espaceSaisie}
        aria-label={label}
        value={edition[cle]}
        onChange={(ev) => p.onEdition({ ...edition, [cle]: ev.target.value })}
        onKeyDown={surEntree(p.onEnregistrer)}
      />
    );
  return (
    <tr style={actif ? undefined : { opacity: 0.55 }}>
      <td className="n fin">{e.numero}</td>
      {edition ? (
        <>
          <td>{champ("nom", "Nom")}</td>
          <td>{champ("prenom", "Prénom")}</td>
          <td>{champ("matricule", "Matricule", "inp num")}</td>
        </>
      ) : (
        <>
          <td className="nom-liste" style={{ fontWeight: 600 }}>
            {e.nom}
          </td>
          <td className="nom-liste">{e.prenom}</td>
          <td className="n fin">{e.matricule === "" ? "—" : e.matricule}</td>
        </>
      )}
      <td>{actif ? <Badge ton="vert">Actif</Badge> : <Badge ton="gris">Abandon</Badge>}</td>
      <td className="actions-etudiant">
        {edition ? (
          <Bouton variante="fant" taille="xs" onClick={p.onEnregistrer}>
            OK
          </Bouton>
        ) : (
          <Bouton variante="fant" taille="xs" title="Modifier" onClick={p.onModifier}>
            <IconeAction nom="modifier" />
            <span className="libelle">Modifier</span>
          </Bouton>
        )}
        <Bouton variante="fant" taille="xs" title={statut} onClick={p.onStatut}>
          <IconeAction nom={actif ? "abandon" : "reactiver"} />
          <span className="libelle">{statut}</span>
        </Bouton>
        {/* Armed, the button says what the next click does, in words. */}
        <Bouton
          variante="fant"
          taille="xs"
          className={p.arme ? "arme" : undefined}
          title={p.arme ? undefined : "Supprimer"}
          style={{ color: "var(--rouge)" }}
          onClick={p.onSupprimer}
          onBlur={p.onDesarmer}
        >
          {!p.arme && <IconeAction nom="supprimer" />}
          <span className="libelle">{p.arme ? "Confirmer ?" : "Supprimer"}</span>
        </Bouton>
      </td>
    </tr>
  );
}
