import { memo, useId } from "react";
import { formaterSigne } from "@velmor/core/formats";
import type { Etudiant } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { lettresStatut, libellesStatut } from "../fondation/statuts";

export interface ProprietesTuileAppel {
  etudiant: Etudiant;
  // Its place in the list, for the keyboard's moves.
  index: number;
  statut: StatutPresence;
  net: number;
  onClic: (id: number) => void;
  onClicDroit: (etudiant: Etudiant) => void;
}

// Memoised: a changed status renders its own tile, not the whole hall's.
export const TuileAppel = memo(function TuileAppel({
  etudiant,
  index,
  statut,
  net,
  onClic,
  onClicDroit,
}: ProprietesTuileAppel) {
  // The name replaces the tile's content for a reader: the number it shows
  // is said as its description.
  const idNumero = useId();
  const nomComplet = `${etudiant.prenom} ${etudiant.nom}`;
  const libelle = libellesStatut[statut];
  return (
    <button
      type="button"
      className="tuile"
      data-st={lettresStatut[statut]}
      data-tuile={index}
      aria-label={`${nomComplet}, ${libelle}`}
      aria-describedby={idNumero}
      title={nomComplet}
      aria-keyshortcuts="Shift+F10 ContextMenu"
      onClick={() => onClic(etudiant.id)}
      onContextMenu={(e) => {
        e.preventDefault();
        onClicDroit(etudiant);
      }}
      onKeyDown={(e) => {
        // The keyboard's way to the context menu opens the dialog too; the
        // key's own context menu event is then not sent.
        if (e.key === "ContextMenu" || (e.key === "F10" && e.shiftKey)) {
          e.preventDefault();
          onClicDroit(etudiant);
        }
      }}
    >
      <div className="no" id={idNumero}>
        {etudiant.numero}
      </div>
      <div>
        <span className="nm">{etudiant.nom}</span>
        <span className="pn">{etudiant.prenom}</span>
      </div>
      <div style={{ display: "flex", alignItems: "baseline" }}>
        <div className="mk">{libelle.slice(0, 4)}</div>
        {net !== 0 && (
          <div className="sol" style={{ marginLeft: "auto", color: net > 0 ? "var(--vert)" : "var(--rouge)" }}>
            {formaterSigne(net)}
          </div>
        )}
      </div>
    </button>
  );
});
