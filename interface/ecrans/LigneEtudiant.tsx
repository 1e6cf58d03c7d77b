import { memo, useEffect, useRef } from "react";
import type { KeyboardEvent } from "react";
import type { Etudiant } from "@velmor/core/modeles";
import { Badge } from "../fondation/kit/Badge";
import { Bouton } from "../fondation/kit/Bouton";
import { IconeAction } from "./IconeAction";
import type { ValeursSaisie } from "./listeEtudiants";

// The same for every row, so that a change renders the row it changed.
export interface ActionsLigneEtudiant {
  onModifier: (e: Etudiant) => void;
  onEdition: (id: number, valeurs: ValeursSaisie) => void;
  onEnregistrer: () => void;
  onStatut: (e: Etudiant) => void;
  onSupprimer: (e: Etudiant) => void;
  onDesarmer: (id: number) => void;
}

export interface ProprietesLigneEtudiant {
  etudiant: Etudiant;
  // Its place in the list shown; the header is the table's first row.
  index: number;
  mesurer: ((tr: HTMLTableRowElement | null) => void) | undefined;
  // The values of the row's inputs while it is being edited, else null.
  edition: ValeursSaisie | null;
  arme: boolean;
  actions: ActionsLigneEtudiant;
}

export const surEntree = (faire: () => void) => (e: KeyboardEvent) => {
  if (e.key === "Enter" && !e.nativeEvent.isComposing) faire();
};

const espaceSaisie = { padding: "4px 8px" } as const;

export const LigneEtudiant = memo(function LigneEtudiant(p: ProprietesLigneEtudiant) {
  const { etudiant: e, edition, actions: a } = p;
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
        onChange={(ev) => a.onEdition(e.id, { ...edition, [cle]: ev.target.value })}
        onKeyDown={surEntree(a.onEnregistrer)}
      />
    );
  return (
    <tr ref={p.mesurer} data-index={p.index} aria-rowindex={p.index + 2} style={actif ? undefined : { opacity: 0.55 }}>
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
          <Bouton variante="fant" taille="xs" onClick={a.onEnregistrer}>
            OK
          </Bouton>
        ) : (
          <Bouton variante="fant" taille="xs" title="Modifier" onClick={() => a.onModifier(e)}>
            <IconeAction nom="modifier" />
            <span className="libelle">Modifier</span>
          </Bouton>
        )}
        <Bouton variante="fant" taille="xs" title={statut} onClick={() => a.onStatut(e)}>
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
          onClick={() => a.onSupprimer(e)}
          onBlur={() => a.onDesarmer(e.id)}
        >
          {!p.arme && <IconeAction nom="supprimer" />}
          <span className="libelle">{p.arme ? "Confirmer ?" : "Supprimer"}</span>
        </Bouton>
      </td>
    </tr>
  );
});
